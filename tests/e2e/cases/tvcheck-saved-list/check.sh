#!/bin/bash
# The list the program saved checks as consistent with both builds of the
# checker.
exec bash ../../check_saved_list.sh "$C/work/tvfiles.txt"
