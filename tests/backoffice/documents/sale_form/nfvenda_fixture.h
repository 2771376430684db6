/*
 * Fills the test database with a small known store and reads results back as plain id lists.
 * PreparaLoja comes first: it empties the tables, resets the state shared through globals and
 * inserts the base rows. DadosDaLojaParaNFe and NotaGravada then build on those rows, one
 * completing addresses and the other adding an invoice, so both need a prepared store. Tests rely
 * on the literal ids and amounts, and a change to one here reaches their expectations.
 */
#pragma once

#include <QStringList>

#include "backoffice/documents/items/items_fixture.h"
#include "backoffice/documents/sale/model/valores_lembrados_nfvenda.h"
#include "platform/dataset/client_dataset.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/text/documents.h"

// The store of the sale invoice window's tests: an issuer in SP, customers in SP and MG, the natures 5102 and
// 5405, two products and a model-55 series.
namespace tavil::test::nfvenda {

using items::Executa;
using items::InsereProduto;
using items::Parametro;
using items::Valor;

inline void LimpaNotas()
{
    // Tables that carry an invoice or customer id are listed ahead of TB_NFVENDA and TB_CLIENTE,
    // and the issuer comes last; a new dependent table belongs before the one it refers to. The
    // city and CFOP tables are not in this list, which is why PreparaLoja writes them with "update
    // or insert".
    TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_INTERMED_MKTPLACE"), QStringLiteral("TB_NFVENDA_VINCULO"),
         QStringLiteral("TB_NFV_TRANSPORTADOR"), QStringLiteral("TB_NFV_ITEM"), QStringLiteral("TB_NFVENDA"),
         QStringLiteral("TB_VEICULO_CLIENTE_FORNECEDOR"), QStringLiteral("TB_CLI_END_CMPL"),
         QStringLiteral("TB_CLI_PF"), QStringLiteral("TB_CLI_PJ"), QStringLiteral("TB_CLIENTE"),
         QStringLiteral("TB_NAT_OPERACAO"), QStringLiteral("TB_NFVENDA_GEN_ID"),
         QStringLiteral("TB_EMITENTE")});
}

inline void Cliente(int id, const QString &nome, int cidade, const QString &documento,
                    const QString &fone = {}, const QString &status = QStringLiteral("A"))
{
    // The customer's row goes in before the document's row, which carries its id. A missing phone
    // is stored as null, not as an empty text.
    auto &c = TestDatabase::instance().connection();
    Executa(c,
            QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_CIDADE, STATUS, FONE_COMER) values "
                           "(?, ?, ?, ?, ?)"),
            {id, nome, cidade, status, fone.isEmpty() ? QVariant() : QVariant(fone)});
    // The length picks the table, so the document must come with its punctuation:
    // "45.997.418/0001-53" has 18 characters and goes to TB_CLI_PJ, "111.444.777-35" has 14 and
    // goes to TB_CLI_PF. An empty document writes neither row.
    if (documento.size() == 18)
        Executa(
            c,
            QStringLiteral(
                "insert into TB_CLI_PJ (ID_CLIENTE, CNPJ, INSC_ESTAD, IND_IE_DEST) values (?, ?, ?, '1')"),
            {id, documento, QStringLiteral("123456789")});
    else if (!documento.isEmpty())
        Executa(c, QStringLiteral("insert into TB_CLI_PF (ID_CLIENTE, CPF) values (?, ?)"), {id, documento});
}

inline QString FoneLoja()
{
    // Built by the display formatter, so the stored phone and a test's expected text follow the
    // same format even if that format changes.
    return shared::FormataTelefoneExibicao(QStringLiteral("1133334444"));
}

inline void PreparaLoja()
{
    // Invoice lines name products by ID_IDENTIFICADOR, so the invoices are emptied before the item
    // tables.
    LimpaNotas();
    items::LimpaTabelas();
    // nothing an earlier test recorded is proposed to the next new invoice
    backoffice::sale::ValoresLembradosNFVenda() = {};
    auto &c = TestDatabase::instance().connection();
    // Code that takes its connection from this global, not from an argument, then works on the
    // test database too. Only the address is kept; the connection still belongs to TestDatabase.
    shared::ConexaoPrincipal = &c;
    // The statements run in this order, the cities before the issuer that names one of them. The
    // issuer, natures and series use plain inserts and count on LimpaNotas having emptied their
    // tables. CFOP 6102 has no nature of its own; NotaGravada uses it for a sale to another state.
    for (const char *sql : {"update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values "
                            "(3550308, 'SAO PAULO', 'SP')",
                            "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values "
                            "(3106200, 'BELO HORIZONTE', 'MG')",
                            "insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, ID_CIDADE, SIMPLES) values "
                            "(1, '11.222.333/0001-81', "
                            "'LOJA', 3550308, 'N')",
                            "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5102', "
                            "'VENDA', 'S') matching (CFOP)",
                            "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('6102', "
                            "'VENDA FORA', 'S') matching "
                            "(CFOP)",
                            "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5405', "
                            "'VENDA ST', 'S') matching "
                            "(CFOP)",
                            "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) values "
                            "(1, 'VENDA DE MERCADORIA', "
                            "'5102', 'A', 'F')",
                            "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) values "
                            "(2, 'VENDA COM ST', '5405', "
                            "'A', 'F')",
                            "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, NF_PROXIMA, "
                            "ID_SERMOD) values ('1', '55', "
                            "'A', 120, 1)",
                            "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, NF_PROXIMA, "
                            "ID_SERMOD) values ('2', '55', "
                            "'A', 0, 2)"})
        Executa(c, QString::fromUtf8(sql));
    // Matches the first series row, where NF_SERIE and ID_SERMOD are both 1.
    Parametro(QStringLiteral("NFV_SERIE_MODELO_PADRAO"), QStringLiteral("1"));
    Parametro(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("S"));
    // The unit used by the lines of NotaGravada.
    Executa(c, QStringLiteral(
                   "update or insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, VENDA_FRACIONADA, "
                   "STATUS) values ('UN', 0, 1, 'N', 'A') matching (UNIDADE)"));
    // The customers differ in what a rule may look at: state, kind of document, phone and status.
    Cliente(1, QStringLiteral("MARIA DA SILVA"), 3550308, QStringLiteral("111.444.777-35"), FoneLoja());
    Cliente(2, QStringLiteral("COMERCIO MINEIRO LTDA"), 3106200, QStringLiteral("45.997.418/0001-53"));
    // The accent and the quote exercise text searches; the name travels as a bound parameter, so
    // the quote needs no escaping.
    Cliente(3, QStringLiteral("JOÃO D'ÁVILA"), 3550308, QStringLiteral("529.982.247-25"));
    Cliente(4, QStringLiteral("SILVA E MARIA ME"), 3550308, QString());
    // Shares its phone and the start of its name with customer 1, so a search that forgot the
    // status would return both.
    Cliente(5, QStringLiteral("MARIA INATIVA"), 3550308, QString(), FoneLoja(), QStringLiteral("I"));
    Cliente(6, QStringLiteral("CONSUMIDOR MINEIRO"), 3106200, QStringLiteral("390.533.447-05"));
    InsereProduto({600, 600, QStringLiteral("CAFE EM PO 500G"), QStringLiteral("7891000100103"), 10, 50});
    InsereProduto({601, 601, QStringLiteral("ACUCAR CRISTAL 1KG"), QStringLiteral("7891000100110"), 5, 50});
    // NotaGravada does not use this product by default, which leaves it free for a line that a
    // test adds.
    InsereProduto({602, 602, QStringLiteral("ARROZ 5KG"), QStringLiteral("7891000100127"), 25, 50});
}

// What an NF-e needs of the store (name, registration, address, phone) and of the customers `clientes`
// (their address).
inline void DadosDaLojaParaNFe(const QString &clientes = QStringLiteral("1"))
{
    auto &c = TestDatabase::instance().connection();
    // Changes the issuer's row, so without PreparaLoja it would update nothing and raise no error.
    // The name stops being 'LOJA', which moves to NOME_FANTA.
    Executa(c, QStringLiteral(
                   "update TB_EMITENTE set NOME = 'LOJA DE TESTE LTDA', NOME_FANTA = 'LOJA', INSC_ESTAD = "
                   "'110.042.490.114', END_TIPO = 'AVENIDA', END_LOGRAD = 'PAULISTA', END_NUMERO = '1000', "
                   "END_BAIRRO = 'BELA VISTA', END_CEP = '01310-100', DDD_COMER = '11', FONE_COMER = "
                   "'33334444' where ID_EMITENTE = 1"));
    // The ids are placed in the SQL text because one bound parameter cannot stand for a list:
    // "1,2" gives "in (1,2)". An empty text would give "in ()", which is not valid SQL. The
    // customers listed all get the same address, and their cities stay as they were.
    Executa(c, QStringLiteral("update TB_CLIENTE set END_TIPO = 'RUA', END_LOGRAD = 'DAS FLORES', END_NUMERO "
                              "= '12', END_BAIRRO = 'JARDIM', END_CEP = '01234-000' where ID_CLIENTE in (%1)")
                   .arg(clientes));
}

// A recorded invoice 50 (number 77, customer 2, nature 1) with lines 1 and 2 (products 600 and 601).
inline void NotaGravada(int idIdentificadorLinha2 = 601)
{
    auto &c = TestDatabase::instance().connection();
    // The header comes before its lines, which carry its id. Customer 2 is in MG and the store in
    // SP, hence CFOP 6102 although nature 1 has 5102.
    Executa(c,
            QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, "
                           "ID_NATOPE, CFOP, STATUS, ENT_SAI, DT_EMISSAO, DT_SAIDA, ID_PARCELA, ID_FMAPGTO, "
                           "PROD_REV, TIPO_FRETE) values (50, 77, '1', '55', 2, 1, '6102', 'A', 1, "
                           "'2026-01-10', '2026-01-10', 3, 2, 'S', '9')"));
    Executa(c, QStringLiteral(
                   "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, NUM_ITEM, ID_IDENTIFICADOR, QTD_ITEM, "
                   "UNI_MEDIDA, CFOP, VLR_UNIT, VLR_TOTAL, VLR_DESC, VLR_FRETE, CST_ICMS, INCLUIR_FATURA) "
                   "values (501, 50, 1, 600, 2, 'UN', '6102', 9, 18, 1, 2, '000', 'S')"));
    // Only the product of this line can be changed by the caller; its quantity and amounts stay
    // the same whichever id is given.
    Executa(c,
            QStringLiteral(
                "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, NUM_ITEM, ID_IDENTIFICADOR, QTD_ITEM, "
                "UNI_MEDIDA, CFOP, VLR_UNIT, VLR_TOTAL, VLR_DESC, VLR_FRETE, CST_ICMS, INCLUIR_FATURA) "
                "values (502, 50, 2, ?, 3, 'UN', '6102', 4, 12, 0, 1, '000', 'S')"),
            {idIdentificadorLinha2});
}

// The ids of a dataset's ID_CLIENTE (or first) column, in order.
inline QList<int> Ids(const platform::dataset::ClientDataSet &ds,
                      const QString &campo = QStringLiteral("ID_CLIENTE"))
{
    QList<int> ids;
    // The column is found once by name, then each row is read by index, so the dataset's current
    // record is not moved. An empty dataset gives an empty list.
    const int i = ds.fieldByName(campo).index();
    for (int r = 0; r < ds.recordCount(); ++r)
        ids << ds.valueAt(r, i).toInt();
    // Row order is kept, so comparing with a QList checks the sorting as well as the ids.
    return ids;
}

} // namespace tavil::test::nfvenda
