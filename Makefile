# The two commands of the README:
#   make run   installs what is missing, builds, sets up the data folder on first run and starts TavilStore
#   make test  installs what is missing, builds and runs every test with CTest (the benchmarks are
#              built with it, so they cannot rot, but not run)
#   make bench builds a Release tree in $(BENCH_DIR) and runs the benchmarks (figures only, no verdict);
#              BENCH_CPU=3 pins them to that core, BENCH_ARGS passes options (e.g. --benchmark_filter=NFe)
BUILD_DIR ?= build
DATA_DIR ?= $(CURDIR)/data
# The official reference tables (IBGE municipalities ...) loaded into the data folder's database when present.
REFERENCE_DIR ?= $(CURDIR)/../shared/data
# The NF-e/NFC-e and CT-e schema packages (nfe/, cte/) installed into the data folder's Schemas/ and SchemasCTe/.
SCHEMAS_DIR ?= $(CURDIR)/../shared/schemas
# Empty: the real tax authority. The folder of a running sefaz-standin (its --pasta): the data folder points at it.
SEFAZ_STANDIN ?=
JOBS ?= $(shell nproc)
BENCH_DIR ?= build-release
BENCH_CPU ?=
BENCH_ARGS ?=
BENCHES = bench_purchase_save bench_nfe bench_cte bench_cte_writer bench_cte_ini bench_report bench_browse bench_sharing bench_taxes bench_purchase_taxes bench_purchase_window bench_fiscor_list bench_reconciliation bench_pos_start bench_backoffice_start bench_pos_product_lookup bench_pos_nfce_recording bench_boleto_remessa bench_purchase_xml bench_purchase_xml_copy bench_statement_matching bench_acquirer_statement bench_conta_receber_pesquisa bench_labels bench_pos_nfce_emissao bench_recebimento bench_postagem_recebimento bench_boleto_digitos bench_boleto_pdf bench_sales_reports bench_inventory bench_pagamento_contas bench_commission bench_pos_receipts bench_pos_vendas_emitidas bench_backup bench_browse_window bench_cancellation bench_card_recon bench_danfe bench_dashboard bench_gerenciamento_cobranca bench_imendes bench_nfe_venda bench_prices bench_product_search bench_retorno bench_sale_save bench_sale_taxes bench_sale_window bench_remessa_carteira bench_pos_sale_entry bench_mass_change bench_pos_paf bench_pos_estoque_paf bench_issuer_range bench_pos_sale_promotions bench_respostas_externas
# What `make run` builds: the three programs and the set-up tool (the tests and benchmarks are built by `make test`).
PROGRAMS = tavilstore tavilcfe fiscor tavil-setup

# The compiler cache serves every clone of the repository: paths under the source folder are hashed relative
# to it, the build folder's own path is not hashed, and the cache holds two full builds.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1
export CCACHE_MAXSIZE ?= 12G

.PHONY: all deps configure build test run bench clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then cmake -S . -B $(BUILD_DIR) -G Ninja; fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 900

run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target $(PROGRAMS)
	$(BUILD_DIR)/bin/tavil-setup "$(DATA_DIR)" $(if $(wildcard $(REFERENCE_DIR)),--reference "$(REFERENCE_DIR)") $(if $(wildcard $(SCHEMAS_DIR)),--schemas "$(SCHEMAS_DIR)") $(if $(SEFAZ_STANDIN),--sefaz-standin "$(SEFAZ_STANDIN)")
	TAVIL_DIR="$(DATA_DIR)" $(BUILD_DIR)/bin/tavilstore

bench: deps
	@if [ ! -f $(BENCH_DIR)/build.ninja ]; then cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release; fi
	cmake --build $(BENCH_DIR) -j $(JOBS) --target $(BENCHES)
	@for b in $(BENCHES); do \
	  echo "== $$b"; \
	  QT_QPA_PLATFORM=offscreen $(if $(BENCH_CPU),taskset -c $(BENCH_CPU)) $(BENCH_DIR)/bin/$$b $(BENCH_ARGS) || exit $$?; \
	done

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR)
