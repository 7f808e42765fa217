# The README's commands. Every target first installs what is missing (scripts/install-deps).
.PHONY: deps host win32 win64 test run release bench fuzz clean

XVFB := xvfb-run -a -s "-screen 0 1280x1024x24"

deps:
	@scripts/install-deps

host: deps
	cmake --preset host >/dev/null
	cmake --build --preset host

win32: deps
	cmake --preset win32 >/dev/null
	cmake --build --preset win32

win64: deps
	cmake --preset win64 >/dev/null
	cmake --build --preset win64

test: host win32 win64
	ctest --preset host -j2
	ctest --test-dir build/win32 --output-on-failure
	$(XVFB) ctest --preset win64
	tests/release/check-signing
	tests/release/check-reproducible

run: win32 win64
	scripts/run-demo

release: win32
	scripts/release

bench: win32 win64
	scripts/bench

fuzz: host
	scripts/fuzz $(or $(FUZZ_SECONDS),600)

clean:
	rm -rf build dist
