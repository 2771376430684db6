/*
 * Fills the test database with one complete sale, number 123, and can add a purchase entry or
 * further copies of the sale. PreparaVendaExemplo comes first: it points the global connection at
 * the test database, empties the tables and inserts the rows and parameters that the other two
 * functions build on. PreparaCompraProdutorPR then adds a purchase that uses one of the sale's
 * products, and CopiaVendaExemplo clones sale 100 under new keys. The keys are fixed numbers
 * repeated across the statements, so changing one means changing the rows that refer to it.
 */
#include "venda_fixture.h"

#include <QMap>
#include <QStringList>

#include "platform/core/scramble.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/receivable_codes.h"

namespace tavil::testes::issuing {

using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Runs one statement in a transaction of its own and commits it, so the row is there for whatever
// reads next. An exception from execute skips the commit and leaves the function.
void executa(Connection &c, const QString &sql)
{
    Transaction t(c);
    Query q(c, sql, &t);
    q.execute();
    t.commit();
}

// GravaParametro reports failure with a true result; it is turned into an exception so that a test
// does not go on with a parameter missing.
void parametro(Connection &c, const QString &chave, const QString &valor)
{
    if (shared::GravaParametro(c, chave, valor, {}, 0, true))
        throw std::runtime_error("parameter not written");
}

} // namespace

// A purchase entry of the store (number 124, series 1) from a rural producer of Paraná registered as a
// supplier with his CPF and his "PR" registration: one line of 10 units, interstate entry; its NF-e row 300.
void PreparaCompraProdutorPR(Connection &c)
{
    // Rows go in from the referred to the referring: city, supplier, purchase, line, NF-e. The
    // line uses identifier 11, which PreparaVendaExemplo inserts, so that function must have run
    // before. Supplier 8 and NF-e record 2 keep clear of the carrier (7) and of the sale's record
    // (1). The NF-e row is tied to the purchase by ID_NFCOMPRA 200. The line's total is 10 x 5 =
    // 50.
    for (const char *sql :
         {"insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4106902, 'CURITIBA', 'PR')",
          "insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, INSC_ESTAD, END_TIPO, END_LOGRAD, END_NUMERO, "
          "END_BAIRRO, END_CEP, ID_CIDADE) values (8, 'JOAO PRODUTOR RURAL', '123.456.789-09', "
          "'PR-9012345678', 'ESTRADA', 'DO SITIO', 'SN', 'ZONA RURAL', '80000-000', 4106902)",
          "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_FORNEC, PROD_REV, "
          "DT_EMISSAO, DT_ENTRADA, HR_ENTRADA, NAT_OPERACAO, IND_PRES, TIPO_FRETE) values (200, 124, '1', "
          "'55', 8, 'S', '2025-03-05', '2025-03-05', '09:00:00', 'COMPRA DE PRODUTOR RURAL', '0', '9')",
          "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, UNI_MEDIDA, CFOP, "
          "VLR_UNIT, VLR_TOTAL, CST_ICMS, CST_PIS, CST_COFINS) values (1, 200, 11, 10, 'UN', '2102', 5, 50, "
          "'041', '07', '07')",
          "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, ID_NFCOMPRA, TIPO, HR_EMISSAO) values (2, 300, 200, "
          "'0', '09:30:00')"})
        executa(c, QString::fromLatin1(sql));
}

void PreparaVendaExemplo(test::TestDatabase &tdb, const CertificadoTeste &cert, int itensExtras)
{
    PreparaVendaExemplo(tdb.connection(), cert, itensExtras);
}

// Can be called again on the same database, because it deletes before it inserts. The global
// connection keeps pointing at `c` after the return, so `c` must outlive the code under test that
// uses it.
void PreparaVendaExemplo(Connection &c, const CertificadoTeste &cert, int itensExtras)
{
    tavil::shared::ConexaoPrincipal = &c;
    // The order matters: detail tables come before the tables they refer to, for instance
    // TB_NFV_ITEM_ST, then TB_NFV_ITEM, then TB_NFVENDA, then TB_CLIENTE, then TB_CIDADE_SIS. A
    // new table belongs above those its rows point to; otherwise a foreign key would refuse the
    // delete.
    for (const char *tabela : {"TB_NFE_EMISSAO",
                               "TB_CUPOM_CTAREC",
                               "TB_CUPOM_NFVENDA",
                               "TB_CUPOM",
                               "TB_NFC_PROD_RURAL",
                               "TB_NFC_CMPL",
                               "TB_NFC_VINCULO",
                               "TB_NFC_ITEM_DEVOLUCAO",
                               "TB_NFC_TRANSPORTADOR",
                               "TB_NFC_ITEM_IMPORTACAO",
                               "TB_NFC_ITEM_ST",
                               "TB_NFC_ITEM_ICMS",
                               "TB_NFC_ITEM_IPI",
                               "TB_NFC_ITEM_PIS",
                               "TB_NFC_ITEM_COFINS",
                               "TB_NFC_ITEM_FCP",
                               "TB_NFC_ITEM_OBSERV",
                               "TB_NFC_ITEM",
                               "TB_NFCOMPRA",
                               "TB_NFV_ITEM_ISS",
                               "TB_NFV_ITEM_ICMS_PARTILHA",
                               "TB_NFV_ITEM_FCP",
                               "TB_NFVENDA_EXPORTACAO",
                               "TB_INTERMED_MKTPLACE",
                               "TB_EST_SERVICO",
                               "TB_NFV_LOTE",
                               "TB_LOTE",
                               "TB_NFV_ITEM_OBSERV",
                               "TB_NFV_SERIAL",
                               "TB_EST_SERIAL",
                               "TB_EST_PRODUTO_COMBUSTIVEL",
                               "TB_NFE",
                               "TB_CTAREC_BAIXA_MOVTO",
                               "TB_CTAREC_MOVTO",
                               "TB_CTAREC_BAIXA",
                               "TB_NFV_CTAREC",
                               "TB_CTAREC_BOLETO",
                               "TB_CONTA_RECEBER",
                               "TB_NFCE_BANDEIRA",
                               "TB_CARTAO_BANDEIRA",
                               "TB_NFVENDA_FMAPAGTO_NFCE",
                               "TB_FORMA_PAGTO_NFCE",
                               "TB_NFV_ITEM_ST",
                               "TB_NFV_ITEM_EXPORTACAO",
                               "TB_CLI_ADICIONAL",
                               "TB_NFV_TRANSPORTADOR",
                               "TB_NFV_VINCULO",
                               "TB_NFVENDA_VINCULO",
                               "TB_NFVENDA_VINCULO_MANUAL",
                               "TB_NFV_ITEM",
                               "TB_NFVENDA",
                               "TB_EST_PRODUTO",
                               "TB_EST_IDENTIFICADOR",
                               "TB_ESTOQUE",
                               "TB_CLI_PF",
                               "TB_CLI_PJ",
                               "TB_CLIENTE",
                               "TB_FORNECEDOR",
                               "TB_EMITENTE",
                               "TB_CIDADE_SIS",
                               "TB_PARAMETRO",
                               "TB_ICMS_SIMPLES"})
        c.executeImmediate(QStringLiteral("delete from %1").arg(QLatin1String(tabela)));
    // Issuer, client and carrier all use city 3550308, which makes the sale one within the state.
    // No row inserted here refers to the second city.
    executa(c, "insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (3550308, 'SAO PAULO', 'SP')");
    executa(c,
            "insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (3304557, 'RIO DE JANEIRO', 'RJ')");
    executa(c,
            "insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, NOME_FANTA, INSC_ESTAD, END_TIPO, END_LOGRAD, "
            "END_NUMERO, END_BAIRRO, END_CEP, ID_CIDADE, DDD_COMER, FONE_COMER, SIMPLES) values (1, "
            "'11.222.333/0001-81', 'EMPRESA DE TESTE LTDA', 'TESTE', '110.042.490.114', 'AVENIDA', "
            "'PAULISTA', '1000', 'BELA VISTA', '01310-100', 3550308, '11', '33334444', 'N')");
    executa(c, "insert into TB_CLIENTE (ID_CLIENTE, NOME, END_TIPO, END_LOGRAD, END_NUMERO, END_BAIRRO, "
               "END_CEP, "
               "ID_CIDADE, EMAIL_NFE) values (1, 'CLIENTE DE TESTE', 'RUA', 'DAS FLORES', '12', 'JARDIM', "
               "'01234-000', 3550308, 'cliente@exemplo.com.br')");
    executa(c, "insert into TB_CLI_PF (ID_CLIENTE, CPF) values (1, '123.456.789-09')");
    executa(c, "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (1, 'CADEIRA DE ESCRITORIO')");
    executa(c, "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (2, 'REFRIGERANTE 2L')");
    // Sale lines point to the identifier (11 or 12), not to the stock item (1 or 2), and the NCM
    // hangs on the identifier as well.
    executa(c, "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)");
    executa(c, "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (12, 2)");
    executa(c, "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_NCM) values (11, '94013000')");
    executa(c, "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_NCM) values (12, '22021000')");
    executa(c,
            "insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, INSC_ESTAD, END_TIPO, END_LOGRAD, END_NUMERO, "
            "ID_CIDADE) values (7, 'TRANSPORTADORA TESTE LTDA', '11.444.777/0001-61', '110.042.490.114', "
            "'RUA', 'DAS CARGAS', '10', 3550308)");
    // Sale 100 is the parent of the lines, carrier, payment and NF-e row below. Its number, series
    // and model (123, 1, 55) are repeated when the receivables' reference is built, and must stay
    // equal there.
    executa(c,
            "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, CFOP, ID_CLIENTE, PROD_REV, "
            "DT_EMISSAO, DT_SAIDA, HR_SAIDA, NAT_OPERACAO, IND_PRES, TIPO_FRETE, QTD_VOLUME, ESPECIE, "
            "PES_LIQUIDO, PES_BRUTO) values (100, 123, '1', '55', '5102', 1, 'N', '2025-03-05', "
            "'2025-03-05', "
            "'11:00:00', 'VENDA DE MERCADORIA', '1', '0', 2, 'CAIXA', 10, 11)");
    executa(c, "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, TIPO, HR_EMISSAO) values (1, 100, '1', "
               "'10:30:00')");
    // Taxed line: 2 x 50 = 100, with ICMS 18% = 18, PIS 1.65% = 1.65 and COFINS 7.6% = 7.60, each
    // on a base of 100.
    executa(c,
            "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, UNI_MEDIDA, CFOP, "
            "VLR_UNIT, VLR_TOTAL, CST_ICMS, VLR_BC_ICMS, ALIQ_ICMS, VLR_ICMS, CST_PIS, VLR_BC_PIS, ALIQ_PIS, "
            "VLR_PIS, CST_COFINS, VLR_BC_COFINS, ALIQ_COFINS, VLR_COFINS) values (1, 100, 11, 2, 'UN', "
            "'5102', 50, 100, '000', 100, 18, 18, '01', 100, 1.65, 1.65, '01', 100, 7.6, 7.6)");
    // Second line, with no ICMS, PIS or COFINS amounts of its own. Its ST amounts are in the row
    // that follows: 18% of 40 = 7.2. The two lines add up to 100 + 50 = 150.
    executa(
        c, "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, UNI_MEDIDA, CFOP, "
           "VLR_UNIT, VLR_TOTAL, CST_ICMS, CST_PIS, CST_COFINS) values (2, 100, 12, 1, 'UN', '5405', 50, 50, "
           "'060', '04', '04')");
    // the line's ST in its ST row, as the sale's save writes it
    executa(c, "insert into TB_NFV_ITEM_ST (ID_NFVITEM, VLR_BC_ICMS_ST, ALIQ_ST_DEST, VLR_ST, "
               "VLR_ICMS_SUBSTITUTO) values (2, 40, 18, 7.2, 3)");
    executa(c, "insert into TB_NFV_TRANSPORTADOR (ID_NFVENDA, ID_FORNEC, PLA_VEICULO, UF_VEICULO) values "
               "(100, 7, "
               "'ABC-1D23', 'SP')");
    // A single payment covers the 150 of the two lines. Its ID_NUMPAG 1 is the key that the card
    // row below refers to.
    executa(c, "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO, "
               "TRANSACAO_CONFIRMADA) values (1, 100, 3, 150, 'S')");
    // the card's brand and authorisation in its card row, as the sale's save writes them
    executa(c, "insert into TB_CARTAO_BANDEIRA (ID_BANDEIRA, DESCRICAO) values (2, 'MASTERCARD')");
    executa(c, "insert into TB_NFCE_BANDEIRA (ID_NUMPAG, ID_BANDEIRA, NUM_AUT, FORMA_ENVIO) values (1, 2, "
               "'AUT123', 0)");
    const QString doc = tavil::shared::MontaDocumentoConta(123, QStringLiteral("55"), QStringLiteral("1"),
                                                           QStringLiteral("NFVENDA"));
    // Three instalments of 50 make up the 150. For i = 1 the document is 123/1, due 2025-04-05,
    // and for i = 3 it is 123/3, due 2025-06-05. The reference is the common document text
    // followed by the instalment number. The month has a fixed leading zero, so 3 + i must stay
    // below 10.
    for (int i = 1; i <= 3; ++i)
        executa(c,
                QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, "
                               "VLR_CTAREC, ID_CLIENTE, INV_REFERENCIA) values (%1, '123/%1', '2025-03-05', "
                               "'2025-0%2-05', 50, 1, '%3')")
                    .arg(i)
                    .arg(3 + i)
                    .arg(doc + QString::number(i)));
    parametro(c, "NFE-VERSAO", "4.00");
    parametro(c, "NFE-EMISSAO", "1");
    // With 2 the sale is issued in homologation, the environment the status window shows in red.
    parametro(c, "NFE-AMBIENTE", "2");
    parametro(c, "NFE-DANFE", "1");
    parametro(c, "EMITENTE_CRT", "3");
    parametro(c, "NFE-CONF_AVANCADA", "1");
    parametro(c, "NFE-CERT-REPOSITORIO", "1");
    // Just the path is stored, so the PFX file has to stay in place while the fixture is in use.
    // The password is stored scrambled, not as plain text.
    parametro(c, "NFE-CERT-CAMINHO", cert.arquivoPFX);
    parametro(c, "NFE-CERT-SENHA", tavil::platform::EmbaralhaTexto(cert.senha));
    for (int i = 0; i < itensExtras; ++i)
        executa(c, QStringLiteral(
                       "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, "
                       "UNI_MEDIDA, CFOP, VLR_UNIT, VLR_TOTAL, CST_ICMS, VLR_BC_ICMS, ALIQ_ICMS, VLR_ICMS, "
                       "CST_PIS, CST_COFINS) values (%1, 100, 11, 1, 'UN', '5102', 1, 1, '000', 1, 18, "
                       "0.18, '07', '07')")
                       .arg(1000 + i));
}

// Copies the rows of `tabela` whose `chave` is `de` with the given columns replaced (SQL expressions).
static void CopiaLinhas(platform::db::Connection &c, const QString &tabela, const QString &chave, int de,
                 const QMap<QString, QString> &troca)
{
    // Column names come from Firebird's system table, so a column added to the schema is copied
    // without a change here. The names there are padded with blanks; trim removes them so that
    // they match the keys of `troca`. `tabela` must be in upper case, as the catalogue stores it.
    platform::db::Query campos(c, QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where "
                                                 "RDB$RELATION_NAME = :T order by RDB$FIELD_POSITION"));
    campos.param(QStringLiteral("T")).setString(tabela);
    campos.open();
    QStringList nomes, valores;
    for (; !campos.eof(); campos.next()) {
        const QString n = campos.field(0).asString();
        nomes << n;
        // A column without a replacement selects itself. For sale 101 with number 124, ID_NFVENDA
        // yields 101, NF_NUMERO yields 124 and the others keep their names, in the same order as
        // `nomes`.
        valores << troca.value(n, n);
    }
    // Replacements are pasted in as SQL, which allows an expression such as ID_NFVITEM + 1010,
    // while `de` is bound as a parameter. If no row matches, nothing is inserted and no error is
    // raised.
    platform::db::Query q(c, QStringLiteral("insert into %1 (%2) select %3 from %1 where %4 = :DE")
                                 .arg(tabela, nomes.join(QLatin1Char(',')), valores.join(QLatin1Char(',')), chave));
    q.param(QStringLiteral("DE")).setInteger(de);
    q.execute();
}

// A pending copy of the fixture sale (sale 100) as sale `id`, number `numero` of series 1.
void CopiaVendaExemplo(platform::db::Connection &c, int idVenda, int numero)
{
    const QString id = QString::number(idVenda);
    // The sale row goes first because the copies below refer to it. Receivables are not copied.
    CopiaLinhas(c, QStringLiteral("TB_NFVENDA"), QStringLiteral("ID_NFVENDA"), 100,
                {{QStringLiteral("ID_NFVENDA"), id}, {QStringLiteral("NF_NUMERO"), QString::number(numero)}});
    CopiaLinhas(c, QStringLiteral("TB_NFV_ITEM"), QStringLiteral("ID_NFVENDA"), 100,
                {{QStringLiteral("ID_NFVENDA"), id},
                 {QStringLiteral("ID_NFVITEM"), QStringLiteral("ID_NFVITEM + %1").arg(idVenda * 10)}});
    // The ST row has no sale column, so it is found by its line, number 2. The new key must follow
    // the same shift as above: 2 + 1010 = 1012 for sale 101.
    CopiaLinhas(c, QStringLiteral("TB_NFV_ITEM_ST"), QStringLiteral("ID_NFVITEM"), 2,
                {{QStringLiteral("ID_NFVITEM"), QString::number(2 + idVenda * 10)}});
    CopiaLinhas(c, QStringLiteral("TB_NFV_TRANSPORTADOR"), QStringLiteral("ID_NFVENDA"), 100,
                {{QStringLiteral("ID_NFVENDA"), id}});
    // The sale id doubles as payment key, which works because sale 100 has one payment; a second
    // would get the same key. The card row below takes that id too, to stay joined to its payment.
    CopiaLinhas(c, QStringLiteral("TB_NFVENDA_FMAPAGTO_NFCE"), QStringLiteral("ID_NFVENDA"), 100,
                {{QStringLiteral("ID_NFVENDA"), id}, {QStringLiteral("ID_NUMPAG"), id}});
    CopiaLinhas(c, QStringLiteral("TB_NFCE_BANDEIRA"), QStringLiteral("ID_NUMPAG"), 1,
                {{QStringLiteral("ID_NUMPAG"), id}});
    // The remaining columns are carried over as they stand at the time of the call, so copy before
    // sale 100 is issued if the copy is to be pending.
    CopiaLinhas(c, QStringLiteral("TB_NFE"), QStringLiteral("ID_NFVENDA"), 100,
                {{QStringLiteral("ID_NFVENDA"), id}, {QStringLiteral("ID_REGISTRO"), id}});
}

} // namespace tavil::testes::issuing
