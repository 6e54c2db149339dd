# Lexivanta: `make run` builds and starts the program, `make test` builds and
# runs every test. On a machine without make, ./run and ./test do the same.
#
#   make run WORKDIR=FOLDER   the folder of the lists (absolute, or relative
#                             to this directory; default vocabulary)
#   make install PREFIX=DIR   binaries, man pages, sample lists, translations
#                             and bash completion (/usr/local; DESTDIR=DIR
#                             puts them under DIR, for packaging)
#   make pot                  po/lexivanta.pot from the sources, for translators
#   make deb                  the Debian package lexivanta_VERSION_ARCH.deb
#                             (dpkg-buildpackage), in this directory
#   PROGRAM=FILE              run or install a binary built elsewhere, without
#                             building

BUILD ?= build
TEST_BUILD ?= build/test
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WORKDIR ?= vocabulary
FUZZ_SECONDS ?= 60
PROGRAM ?= $(BUILD)/release/lexivanta

.PHONY: all run test install deb pot bench clean deps test-deps fuzz fuzz-merge

all: $(BUILD)/release/lexivanta

deps:
	@scripts/install-deps build

test-deps:
	@scripts/install-deps test

$(BUILD)/release/lexivanta: deps FORCE
	@cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD)/release --target lexivanta -j $(JOBS)

run: $(PROGRAM)
	@exec scripts/start-lexivanta "$(PROGRAM)" "$(WORKDIR)"

test: test-deps
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DLEXI_TESTS=ON -DLEXI_SANITIZE=ON >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

install: $(PROGRAM)
	install -D -m 755 "$(PROGRAM)" "$(DESTDIR)$(PREFIX)/bin/lexivanta"
	install -D -m 755 "$(dir $(PROGRAM))lexivanta-commands" \
	  "$(DESTDIR)$(PREFIX)/libexec/lexivanta/lexivanta-commands"
	install -D -m 755 "$(dir $(PROGRAM))lexivanta-pdf" \
	  "$(DESTDIR)$(PREFIX)/libexec/lexivanta/lexivanta-pdf"
	install -D -m 644 docs/lexivanta.1 "$(DESTDIR)$(PREFIX)/share/man/man1/lexivanta.1"
	install -D -m 644 docs/lexivanta.es.1 "$(DESTDIR)$(PREFIX)/share/man/es/man1/lexivanta.1"
	install -d "$(DESTDIR)$(PREFIX)/share/lexivanta/examples"
	install -m 644 examples/esl*.DAT "$(DESTDIR)$(PREFIX)/share/lexivanta/examples/"
	install -D -m 644 completion/lexivanta.bash \
	  "$(DESTDIR)$(PREFIX)/share/bash-completion/completions/lexivanta"
	@set -e; for catalogue in "$(dir $(PROGRAM))"locale/*/LC_MESSAGES/lexivanta.mo; do \
	  [ -f "$$catalogue" ] || continue; \
	  language=$${catalogue#$(dir $(PROGRAM))locale/}; language=$${language%%/*}; \
	  echo install -D -m 644 "$$catalogue" "$(DESTDIR)$(PREFIX)/share/locale/$$language/LC_MESSAGES/lexivanta.mo"; \
	  install -D -m 644 "$$catalogue" "$(DESTDIR)$(PREFIX)/share/locale/$$language/LC_MESSAGES/lexivanta.mo"; \
	done

# po/lexivanta.pot from the command line's sources (xgettext), for translators.
pot: deps
	@cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD)/release --target pot

# The Debian package, from debian/ with dpkg-buildpackage and debhelper.
deb:
	@scripts/install-deps deb
	@scripts/build-deb $(BUILD)/deb

bench: $(BUILD)/release/lexivanta
	@bash bench/run-bench $(BUILD)/release/lexivanta

# Each libFuzzer target for FUZZ_SECONDS (clang; installed when missing).
fuzz:
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_BUILD=$(BUILD)/fuzz fuzz/run-fuzz run

# Adds the inputs earlier fuzz runs found that reach new code to fuzz/corpus.
fuzz-merge:
	@FUZZ_BUILD=$(BUILD)/fuzz fuzz/run-fuzz merge

clean:
	rm -rf $(BUILD)

FORCE:
