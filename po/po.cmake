# The command line's translations (GNU gettext, domain lexivanta).
#
# po/LINGUAS names the languages; po/LANG.po is compiled with msgfmt into
# locale/LANG/LC_MESSAGES/lexivanta.mo of the build folder, beside the
# programs, where an uninstalled build finds it, and installed under
# share/locale. The target `pot` writes po/lexivanta.pot from the sources
# (keywords Tr, TrN and N_). In the test build, po.msgfmt_check checks every
# catalogue and po.translations_complete fails when a message of the sources
# has no translation in a catalogue, or a catalogue keeps an entry no source
# uses any more.

find_program(LEXI_MSGFMT msgfmt REQUIRED)
find_program(LEXI_XGETTEXT xgettext)
file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS LEXI_LINGUAS REGEX "^[a-z]")

set(LEXI_CATALOGUES)
foreach(language ${LEXI_LINGUAS})
  set(catalogue ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/lexivanta.mo)
  add_custom_command(OUTPUT ${catalogue}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES
    COMMAND ${LEXI_MSGFMT} --check -o ${catalogue} ${CMAKE_SOURCE_DIR}/po/${language}.po
    DEPENDS ${CMAKE_SOURCE_DIR}/po/${language}.po
    COMMENT "Compiling the ${language} messages")
  list(APPEND LEXI_CATALOGUES ${catalogue})
  install(FILES ${catalogue} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()
add_custom_target(translations ALL DEPENDS ${LEXI_CATALOGUES})
add_dependencies(lexivanta-commands translations)

# Relative to the source folder, so the template names them the same in any clone.
file(GLOB_RECURSE LEXI_MESSAGE_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
     ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
list(SORT LEXI_MESSAGE_SOURCES)
set(LEXI_XGETTEXT_OPTIONS --language=C++ --from-code=UTF-8 --keyword=Tr --keyword=TrN:1,2
    --keyword=N_ --add-comments=TRANSLATORS: --sort-by-file --package-name=lexivanta
    --msgid-bugs-address=${LEXI_BUG_REPORT_ADDRESS})
if(LEXI_XGETTEXT)
  add_custom_target(pot
    COMMAND ${LEXI_XGETTEXT} ${LEXI_XGETTEXT_OPTIONS} -o ${CMAKE_SOURCE_DIR}/po/lexivanta.pot
            ${LEXI_MESSAGE_SOURCES}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Writing po/lexivanta.pot")
endif()

if(LEXI_TESTS)
  foreach(language ${LEXI_LINGUAS})
    add_test(NAME po.msgfmt_check.${language}
      COMMAND ${LEXI_MSGFMT} --check --statistics -o /dev/null ${CMAKE_SOURCE_DIR}/po/${language}.po)
    add_test(NAME po.translations_complete.${language}
      COMMAND bash ${CMAKE_SOURCE_DIR}/po/check-complete ${CMAKE_SOURCE_DIR}/po/${language}.po
              ${LEXI_XGETTEXT_OPTIONS} -- ${LEXI_MESSAGE_SOURCES}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  endforeach()
endif()
