// An NFC-e of a recorded 300-item sale built from the database, signed with an A1 certificate and validated
// against the layout's schema, on the embedded engine. Aim: under 1 s per document.
//   build/bin/bench_pos_nfce_emissao

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "../tests/pos/nfce/gravacao_apoio.h"
#include "bench_database_main.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/core/scramble.h"
#include "pos/nfce/nfce.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/business/parameter_rows.h"
#include "standins/test_pki.h"

using namespace tavil;
using namespace tavil::test::nfce;
using pos::TDados_NF;
using pos::TGravacaoVenda;

namespace {

// Id of the one sale that prepara records; every iteration builds its document again from it.
int s_venda = 0;
// On the heap because the certificate and the XML folder in it are needed after prepara returns; a
// local QTemporaryDir would delete the folder at that point.
QTemporaryDir *s_pasta = nullptr;

void parametro(const char *chave, const QString &valor)
{
    shared::GravaParametro(test::TestDatabase::instance().connection(), QString::fromLatin1(chave), valor, {},
                           0, true);
}

void prepara()
{
    platform::db::Connection &c = test::TestDatabase::instance().connection();
    PreparaLoja(c);
    PreparaEmissaoNFCe(c);
    s_pasta = new QTemporaryDir;
    const test::TestPki pki;
    const QString pfx = s_pasta->filePath(QStringLiteral("a1.pfx"));
    // The password given here must be the one stored in NFCE-CERT-SENHA below, where it goes in
    // scrambled form while the PFX itself takes it plain.
    test::TestPki::writePfx(pki.client(QStringLiteral("11222333000181")), QStringLiteral("segredo"), pfx);
    parametro("NFCE_AMBIENTE", QStringLiteral("2"));
    parametro("NFCE_TOKEN", QStringLiteral("000001CSCBENCH0123456789ABCDEF0123456789"));
    parametro("CAMINHO_XML", s_pasta->path());
    parametro("NFCE-CONF_AVANCADA", QStringLiteral("1"));
    parametro("NFCE-CERT-REPOSITORIO", QStringLiteral("1"));
    parametro("NFCE-CERT-CAMINHO", pfx);
    parametro("NFCE-CERT-SENHA", platform::EmbaralhaTexto(QStringLiteral("segredo")));
    TGravacaoVenda f(&c);
    PreencheVenda(f, 300);
    Pagamento(f, 1, "3000");
    // Comes first because the payment and financial steps need what it returns: the first takes
    // the id of the new sale, the second the whole record. Confirma closes the sequence once all
    // three have run.
    const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
    f.GravaFormaPagamento(nf.id_NFVenda);
    f.GravaFinanceiro(nf);
    f.Confirma();
    s_venda = nf.id_NFVenda;
}

// Nothing is paused, so the time covers the whole path of a document: configuration, building from
// the database, signature and schema validation.
void BM_NFCeDe300ItensMontadaAssinadaValidada(benchmark::State &state)
{
    platform::db::Connection &c = test::TestDatabase::instance().connection();
    for (auto _ : state) {
        pos::TNFCe nfce(nullptr, &c);
        fiscal::TFscNFe nfe;
        nfce.ConfiguraFscNFe(nfe);
        // Set after ConfiguraFscNFe so that the configuration step cannot replace it. The macro is
        // a string literal joined to the rest at compile time.
        nfe.Configuracoes.Arquivos.PathSchemas = QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4");
        nfce.GerarNFCe(s_venda, nfe, false);
        // The component is new in each iteration, so index 0 is the note just generated. The
        // reference points into nfe and must not outlive it.
        fiscal::NotaFiscal &nota = nfe.NotasFiscais.Items(0);
        // Signing has to precede validation, because the NF-e schema requires the signature
        // element.
        nota.Assinar();
        nota.Validar();
        benchmark::DoNotOptimize(nota.XMLAssinado().size());
    }
}
BENCHMARK(BM_NFCeDe300ItensMontadaAssinadaValidada)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QCoreApplication>(argc, argv, prepara);
}
