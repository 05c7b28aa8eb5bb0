#!/bin/bash
exec bash ../../slow_drive.sh --links 3 --no-finds
