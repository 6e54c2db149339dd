# Lexivanta: `make run` builds and starts the program, `make test` builds and
# runs every test.

BUILD ?= build
TEST_BUILD ?= build/test
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WORKDIR ?= vocabulary
FUZZ_SECONDS ?= 60

.PHONY: all run test install bench clean deps test-deps fuzz fuzz-merge

all: $(BUILD)/release/lexivanta

deps:
	@scripts/install-deps build

test-deps:
	@scripts/install-deps test

$(BUILD)/release/lexivanta: deps FORCE
	@cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD)/release --target lexivanta -j $(JOBS)

# The terminals people run it in are UTF-8: a caller's locale that is not
# gets C.UTF-8 (started by hand, lexivanta follows whatever locale it has).
run: $(BUILD)/release/lexivanta
	@mkdir -p $(WORKDIR)
	@if ! ls $(WORKDIR) | grep -qi '^esl.*\.dat$$'; then cp examples/esl*.DAT $(WORKDIR)/; fi
	@cd $(WORKDIR) && if locale charmap 2>/dev/null | grep -qix 'utf-\?8'; then \
	  ../$(BUILD)/release/lexivanta; else LC_ALL=C.UTF-8 ../$(BUILD)/release/lexivanta; fi

test: test-deps
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DLEXI_TESTS=ON -DLEXI_SANITIZE=ON >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

install: $(BUILD)/release/lexivanta
	install -D -m 755 $(BUILD)/release/lexivanta $(DESTDIR)$(PREFIX)/bin/lexivanta
	install -D -m 644 docs/lexivanta.1 $(DESTDIR)$(PREFIX)/share/man/man1/lexivanta.1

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
