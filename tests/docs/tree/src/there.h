// A file that the fixture's README names.
#pragma once
