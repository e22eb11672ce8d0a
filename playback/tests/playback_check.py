#!/usr/bin/python3
"""Reads a saved recording's metadata text with configparser and prints its Export group and the
Image group's frame range as key=value lines (for the playback save tests).

Usage: playback_check.py <metadata.txt>
"""

import configparser
import sys


def main():
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    with open(sys.argv[1], encoding="utf-8") as f:
        parser.read_file(f)
    for group in ("Export", "Image"):
        if group in parser:
            for key, value in sorted(parser[group].items()):
                print(f"{group}/{key}={value}")


if __name__ == "__main__":
    main()
