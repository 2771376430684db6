// The PAF-NFC-e files of a month: 20,000 products, 5,000 NFC-e of 4 items each with their payments and
// 300 DAV of 3 items, written as the register file and the DAV control file with their signed Menu Fiscal
// XML (aim: both in under 10 s). The wait popup's texts are counted: each step names itself and its count.
//   build/bin/bench_pos_paf

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/db/query.h"
#include "pos/documents/paf/execucao_paf.h"
#include "standins/test_pki.h"
#include "support/test_database.h"

#include "bench_database_main.h"

using namespace tavil;

namespace {

// Also the modulus that spreads the sale items over the catalogue, so the items cannot point to a
// product that was not inserted.
constexpr int Produtos = 20000;
constexpr int Notas = 5000;
constexpr int Davs = 300;

// Holds both the certificate and the files written by the benchmark, so it has to exist before
// BM_ArquivosPAFDoMes starts.
QTemporaryDir *s_pasta = nullptr;

void exec(const QString &sql)
{
    platform::db::Query q(test::TestDatabase::instance().connection(), sql);
    q.execute();
}

void prepara()
{
    // The city goes in before the issuer, whose row refers to it by ID_CIDADE 1.
    exec(QStringLiteral("insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (1, 'FLORIANOPOLIS', 'SC')"));
    exec(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, INSC_ESTAD, INSC_MUNIC, ID_CIDADE) "
                        "values (1, '11.222.333/0001-81', 'MERCADO BOA VISTA LTDA', '251234567', '998877', 1)"));
    // The three rate codes are the ones the product insert hands out by the remainder of the id,
    // so a code renamed here must be renamed there too.
    exec(QStringLiteral("insert into TB_TAXA_UF (ID_CTI, UF_SC) values ('T18', 18)"));
    exec(QStringLiteral("insert into TB_TAXA_UF (ID_CTI, UF_SC) values ('T07', 7)"));
    exec(QStringLiteral("insert into TB_TAXA_UF (ID_CTI, UF_SC) values ('F', 0)"));
    // One number serves as the id in all three tables. Product 3 gets 'T18' (3 mod 3 = 0), product
    // 4 'T07' and product 5 'F'; the bar code of product 3 is 7890000000003.
    exec(QStringLiteral(
             "execute block as declare i integer = 1; begin while (i <= %1) do begin "
             "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, STATUS, ID_CTI, PRC_VENDA) values "
             "(:i, 'PRODUTO ' || :i, 'UN', 'A', case mod(:i, 3) when 0 then 'T18' when 1 then 'T07' else 'F' "
             "end, 2.5); "
             "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:i, :i); "
             "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_NCM, COD_BARRA) values "
             "(:i, 10, '96081000', 7890000000000 + :i); i = i + 1; end end")
             .arg(Produtos));
    // Item ids are sale * 10 + k, unique while a sale has fewer than ten items: item 3 of sale 12
    // is 123 and sells product (12 * 4 + 3) mod 20000 + 1 = 52. Dates run from 1 to 28 March, sale
    // 28 falling back on the 1st. Four items of 2.5 make the 10 of the sale and of its payment, so
    // a change to the item count or price must be carried to both.
    exec(QStringLiteral(
             "execute block as declare i integer = 1; declare k integer; begin while (i <= %1) do begin "
             "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, DT_EMISSAO, VLR_TOTAL, "
             "VLR_DESC, VLR_DESP) values (:i, :i, '1', '65', dateadd(mod(:i, 28) day to date '2024-03-01'), "
             "10, 0, 0); "
             "insert into TB_NFE (ID_REGISTRO, ID_NFE, ID_NFVENDA) values (:i, 'NFe' || "
             "lpad(:i, 44, '4'), :i); "
             "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, DESC_FORMAPAGAMENTO, VLR_PAGTO) "
             "values (:i, :i, case mod(:i, 2) when 0 then 'DINHEIRO' else 'CARTAO DE CREDITO' end, 10); "
             "insert into TB_A2_PAF (ID, ID_NFVENDA, ID_NUMPAG_NFCE) values (:i, :i, :i); "
             "insert into TB_J1_PAF (ID_NFVENDA) values (:i); k = 1; while (k <= 4) do begin "
             "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, NUM_ITEM, QTD_ITEM, VLR_UNIT, "
             "VLR_TOTAL, VLR_DESC) values (:i * 10 + :k, :i, mod(:i * 4 + :k, %2) + 1, :k, 1, 2.5, 2.5, 0); "
             "insert into TB_J2_PAF (ID_NFVITEM) values (:i * 10 + :k); k = k + 1; end i = i + 1; end end")
             .arg(Notas)
             .arg(Produtos));
    // Even orders get module 4 and odd ones 17, while every tenth has status 12, which makes 30 of
    // the 300. Order 10 thus has module 4, status 12 and the date 11 March. Item ids follow the
    // same times-ten scheme, and the items use products 1 to 3 alone.
    exec(QStringLiteral(
             "execute block as declare i integer = 1; declare k integer; begin while (i <= %1) do begin "
             "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_STATUS, DT_PEDIDO) values (:i, "
             "case mod(:i, 2) when 0 then 4 else 17 end, case mod(:i, 10) when 0 then 12 else 1 end, "
             "dateadd(mod(:i, 28) day to date '2024-03-01')); k = 1; while (k <= 3) do begin "
             "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNITARIO, "
             "VLR_TOTAL, VLR_DESC, ALIQUOTA) values (:i * 10 + :k, :i, :k, 1, 2.5, 2.5, 0, 18); k = k + 1; end "
             "i = i + 1; end end")
             .arg(Davs));
    s_pasta = new QTemporaryDir;
}

void BM_ArquivosPAFDoMes(benchmark::State &state)
{
    auto &c = test::TestDatabase::instance().connection();
    const test::TestPki pki;
    // The certificate is generated, written and loaded again before the loop, so none of this
    // enters the measured time. Writing and loading must use the same password.
    const QString pfx = s_pasta->filePath(QStringLiteral("nfce.pfx"));
    test::TestPki::writePfx(pki.client(QStringLiteral("11222333000181")), QStringLiteral("segredo"), pfx);
    const auto certificado = platform::CertificadoA1::CarregaPFX(pfx, QStringLiteral("segredo"));
    const QString ns = QStringLiteral("http://www.sef.sc.gov.br/nfce");
    // A fixed moment, the morning after the period ends, keeps the input independent of the clock
    // of the machine.
    const QDateTime momento(QDate(2024, 4, 1), QTime(8, 0));
    int avisos = 0;
    QString ultimo;
    // Both exports share this callback, so the counter joins their messages. It holds references
    // to locals and is valid only inside this function.
    const auto aguarde = [&](const QString &texto) {
        ++avisos;
        ultimo = texto;
    };
    for (auto _ : state) {
        // The period covers every date the preparation generates, 1 to 28 March, so all the sales
        // and orders fall inside it.
        pos::TPedidoRegistroPAF pedido{QDate(2024, 3, 1), QDate(2024, 3, 31), {}, 2, 2};
        const auto r = pos::ExecutaRegistrosPAF(c, pedido, certificado, ns, s_pasta->path(), momento, aguarde);
        // Takes its dates from the same request as the register file, which keeps the two files on
        // one month.
        pos::ExecutaControleDAV(c, pedido.dtIni, pedido.dtFim, certificado, ns, s_pasta->path(), momento,
                                aguarde);
        benchmark::DoNotOptimize(r);
    }
    state.counters["avisos"] = avisos;
}
// With a single iteration the "avisos" counter is the number of messages of one run; more
// iterations would add up in it.
BENCHMARK(BM_ArquivosPAFDoMes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return bench::RodaBenchmarksNoBanco<QCoreApplication>(argc, argv, prepara);
}
