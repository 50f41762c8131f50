# The targets behind the README's two commands (`./build.sh play`, `./build.sh test`, which
# install make itself first); with make installed, `make play` and `make test` do the same.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
WEB_BUILD ?= build-web
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 30
# The browser test's DevTools client is Debian's python3-websocket, installed for Debian's own
# Python: a python3 earlier on PATH (pyenv, a virtualenv) would not see it.
SYSTEM_PYTHON ?= /usr/bin/python3
CMAKE_FLAGS ?=
TEST_ENV = SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null EGL_PLATFORM=surfaceless

.PHONY: deps configure build play web test test-suite test-web sanitized-build test-sanitized fuzz bench docs clean

deps:
	@scripts/install-deps.sh $(MAKECMDGOALS)

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/gravemoor $(ARGS)

# The game for the browser, in $(WEB_BUILD)/ (serve that folder): the libraries are built for
# the web once and kept in a cache (scripts/web-libs.sh); the content is the desktop build's.
# Emscripten's JavaScript tools need Debian's node modules.
web: build
	@libs=$$(JOBS=$(JOBS) scripts/web-libs.sh) && NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) \
		-G Ninja -DCMAKE_BUILD_TYPE=Release "-DGRAVEMOOR_WEB_LIBS=$$libs" \
		-DGRAVEMOOR_WEB_CONTENT=$(CURDIR)/$(BUILD)/content $(CMAKE_FLAGS) >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

# Everything CI runs: the suite, the game in a headless browser, the suite again under
# AddressSanitizer and UBSan, and half a minute of every fuzz target (see docs/fuzzing.md):
# on two cores and nothing cached it all takes about 52 minutes.
test: test-suite test-web test-sanitized fuzz

test-suite: build
	cd $(BUILD) && $(TEST_ENV) ctest --output-on-failure -j $(JOBS) --timeout 600

# The web build played in headless Chromium, on a phone's screen and on a desktop's.
test-web: web
	$(SYSTEM_PYTHON) tests/web/browser_test.py $(WEB_BUILD)

# One clang build serves the sanitizers and the fuzzers.
sanitized-build: deps
	@CC=clang CXX=clang++ cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		"-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" \
		-DGRAVEMOOR_SANITIZE=ON -DGRAVEMOOR_FUZZ=ON -DGRAVEMOOR_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)

test-sanitized: sanitized-build
	cd $(SANITIZE_BUILD) && $(TEST_ENV) ctest --output-on-failure -j $(JOBS) --timeout 1200

fuzz: sanitized-build
	$(TEST_ENV) scripts/fuzz.sh $(SANITIZE_BUILD) $(FUZZ_SECONDS) $(JOBS)

# Rewrites the generated tables of docs/levels.md: the field tables of the registered kinds,
# the stored preferences and the input actions.
docs: build
	./$(BUILD)/gravemoor --field-tables docs/levels.md

# Every benchmark program runs; one that fails (a level over the phone's budget) fails the target.
bench: build
	@failed=""; for b in $(BUILD)/bench/*; do [ -x $$b ] && { $$b || failed="$$failed $$(basename $$b)"; }; done; \
	if [ -n "$$failed" ]; then echo "make bench: failed:$$failed"; exit 1; fi; echo "make bench: every program passed"

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(WEB_BUILD)
