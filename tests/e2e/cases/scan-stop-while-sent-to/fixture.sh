#!/bin/bash
exec bash ../../slow_drive.sh --copies 2
