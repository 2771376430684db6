// A supplier's signed NF-e of 500 items read, checked and matched into the import model, against 100,000
// products and 20,000 supplier codes (480 items match by supplier code, 20 by GTIN), on the embedded engine
// made as a store's installation makes it (forced writes on, the data folder's page cache; both printed).
// Aim: under 1 s.
//   taskset -c 3 build/bin/bench_purchase_xml [--paginas_cache=256]

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backoffice/documents/purchase/imports/carrega_xml_nfe.h"
#include "bench_database_main.h"
#include "fiscal/nfe/xml/nfe_writer.h"
#include "insercao_bruta.h"
#include "nfe_writer_docs.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/xml/assinatura_xml.h"
#include "platform/xml/certificado_a1.h"
#include "standins/test_pki.h"
#include "support/recording_message_hook.h"

using namespace tavil;

namespace {

constexpr int Produtos = 100000;
constexpr int Codigos = 20000;
constexpr int Itens = 500;
constexpr int PorGTIN = 20;

QTemporaryDir *g_pasta = nullptr;
QString g_arquivo;

QString gtin(int id)
{
    // 789 + 9 digits of the id + check digit.
    const QString base = QStringLiteral("789%1").arg(id, 9, 10, QLatin1Char('0'));
    int soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += base.at(i).digitValue() * (i % 2 ? 3 : 1);
    return base + QString::number((10 - soma % 10) % 10);
}

void preparaBanco()
{
    auto &c = test::TestDatabase::instance().connection();
    platform::db::Transaction t(c);
    platform::db::Query f(c,
                          QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, STATUS, NOME, CNPJ) values "
                                         "(1, 'A', 'FORNECEDOR', '11.222.333/0001-81')"),
                          &t);
    f.execute();
    platform::db::Query s(c,
                          QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, "
                                         "ID_FUNCIONARIO) values (900001, 'IMP_XML_SUGERIR_ITEM', 'S', 0)"),
                          &t);
    s.execute();
    platform::db::Query e(c,
                          QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS, UNI_MEDIDA) "
                                         "values (:ID, :D, 'A', 'UN')"),
                          &t);
    platform::db::Query i(
        c,
        QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:ID, :ID)"),
        &t);
    platform::db::Query p(
        c,
        QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_BARRA, "
                       "COD_NCM) values (:ID, 0, :B, '94036000')"),
        &t);
    for (int id = 1; id <= Produtos; ++id) {
        e.param(QStringLiteral("ID")).setInteger(id);
        e.param(QStringLiteral("D")).setString(QStringLiteral("PRODUTO CADASTRADO %1").arg(id));
        e.execute();
        i.param(QStringLiteral("ID")).setInteger(id);
        i.execute();
        p.param(QStringLiteral("ID")).setInteger(id);
        p.param(QStringLiteral("B")).setString(gtin(id));
        p.execute();
    }
    platform::db::Query v(
        c,
        QStringLiteral("insert into TB_ESTOQUE_FORNECEDOR (ID_EST_FORNEC, ID_IDENTIFICADOR, "
                       "ID_FORNEC, COD_NO_FORNECEDOR, UNI_MEDIDA, CST, CFOP, STATUS) values "
                       "(:ID, :ID, 1, :C, 'UN', '000', '1102', 'A')"),
        &t);
    for (int id = 1; id <= Codigos; ++id) {
        v.param(QStringLiteral("ID")).setInteger(id);
        v.param(QStringLiteral("C")).setString(QStringLiteral("F%1").arg(id));
        v.execute();
    }
    t.commit();

    // The document: items 1-480 by supplier code, 481-500 by GTIN of products without a code.
    auto nfe = testes::nfe::DocumentoBase();
    nfe->Dest.CNPJCPF = QStringLiteral("99888777000100");
    nfe->Det.Clear();
    for (int n = 1; n <= Itens; ++n) {
        auto &d = testes::nfe::NovoItem(*nfe);
        d.Imposto.ICMS.CST = fiscal::TfscCSTIcms::cst00;
        if (n <= Itens - PorGTIN) {
            d.Prod.cProd = QStringLiteral("F%1").arg(n * 40);
        } else {
            d.Prod.cProd = QStringLiteral("X%1").arg(n);
            d.Prod.cEAN = d.Prod.cEANTrib = gtin(Codigos + n * 100);
        }
    }
    nfe->Total.ICMSTot.vProd = Itens * 10;
    nfe->Total.ICMSTot.vNF = Itens * 10;
    nfe->pag.Items(0).vPag = Itens * 10;
    fiscal::TNFeW w(*nfe);
    w.GerarXml();
    test::TestPki pki;
    g_pasta = new QTemporaryDir;
    const QString pfx = g_pasta->filePath(QStringLiteral("emitente.pfx"));
    test::TestPki::writePfx(pki.client(QStringLiteral("11222333000181")), QStringLiteral("1234"), pfx);
    const auto cert = platform::CertificadoA1::CarregaPFX(pfx, QStringLiteral("1234"));
    g_arquivo = g_pasta->filePath(QStringLiteral("nfe500.xml"));
    QFile arquivo(g_arquivo);
    arquivo.open(QIODevice::WriteOnly);
    arquivo.write(platform::AssinaXml(w.Gerador.ArquivoFormatoXML, QStringLiteral("infNFe"), cert).toUtf8());
}

void BM_CarregaXMLNFe500Itens(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    auto hook = test::RecordingMessageHook::install(); // the copy of a large file asks: Yes
    backoffice::TOpcoesCargaXml opcoes;
    opcoes.pastaSchemas = QDir(QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4")).absolutePath();
    int casados = 0;
    qint64 transacoes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 antes = bench::ProximaTransacao(c);
        state.ResumeTiming();
        backoffice::TModeloXmlCompra modelo;
        backoffice::CarregaXMLNFe(c, g_arquivo, modelo, opcoes);
        state.PauseTiming();
        transacoes = bench::ProximaTransacao(c) - antes - 1; // less the count's own
        state.ResumeTiming();
        casados = 0;
        for (const auto &item : modelo.CDSITEM)
            casados += item.SITUACAO >= 2;
    }
    state.counters["casados"] = casados;
    state.counters["transacoes"] = double(transacoes);
}
BENCHMARK(BM_CarregaXMLNFe500Itens)->Unit(benchmark::kMillisecond);

// The reference for the transactions a run starts: as many as the items, each started, given one look-up
// and committed, read-write (as a query given no transaction starts for itself) or read-only
// read-committed; the write calls per transaction beside (each a synchronous page write under forced writes).
void BM_ReferenciaTransacoesPorItem(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    const bool leitura = state.range(0) == 1;
    // The engine is embedded: its page writes are this process's write calls.
    const auto escritas = [] {
        QFile io(QStringLiteral("/proc/self/io"));
        io.open(QIODevice::ReadOnly);
        for (const QByteArray &linha : io.readAll().split('\n'))
            if (linha.startsWith("syscw:"))
                return linha.mid(6).trimmed().toLongLong();
        return 0LL;
    };
    qint64 paginas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 antes = escritas();
        state.ResumeTiming();
        for (int n = 0; n < Itens; ++n) {
            platform::db::Transaction t(c, leitura ? platform::db::TransactionOptions::readOnlyCommitted()
                                                   : platform::db::TransactionOptions::readWrite());
            platform::db::Query q(c, QStringLiteral("select 1 from RDB$DATABASE"), &t);
            q.open();
            q.close();
            t.commit();
        }
        state.PauseTiming();
        paginas = escritas() - antes;
        state.ResumeTiming();
    }
    state.SetLabel(leitura ? "somente leitura" : "leitura e escrita");
    state.counters["escritas_por_transacao"] = double(paginas) / Itens;
}
BENCHMARK(BM_ReferenciaTransacoesPorItem)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const int r = bench::RodaBenchmarksNoBancoDaLoja<QCoreApplication>(argc, argv, preparaBanco);
    delete g_pasta;
    return r;
}
