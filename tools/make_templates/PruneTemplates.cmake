# Removes the .docx files of FOLDER that are not named in KEEP (a list of file names).
cmake_policy(SET CMP0057 NEW) # IN_LIST
file(GLOB made "${FOLDER}/*.docx")
foreach(path ${made})
    get_filename_component(name "${path}" NAME)
    if(NOT name IN_LIST KEEP)
        file(REMOVE "${path}")
    endif()
endforeach()
