#!/bin/sh
# guess-number: exits at once, reading and writing nothing.
exit 0
