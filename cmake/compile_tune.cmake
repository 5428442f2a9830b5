# abc2midi reports success even for a bar of the wrong length, which would put the voices out of step for good.
execute_process(COMMAND "${ABC2MIDI}" "${TUNE}" -o "${MIDI}"
    RESULT_VARIABLE failed OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(failed OR report MATCHES "Error|Warning" OR NOT EXISTS "${MIDI}")
    file(REMOVE "${MIDI}")
    message(FATAL_ERROR "${TUNE}: error: the tune has faults\n${report}")
endif()
