/*
 * Loads the rows of the inventory register and builds the texts, file name and e-mail that go with
 * them. One TOpcoesInventario drives this: SqlInventario turns it into a statement,
 * CarregaInventario binds and runs it and appends the chosen unit cost and the line total, and the
 * text functions read the same options so that name and message match the rows. The check and the
 * list of negative stock share a condition of their own. The only state kept between calls is one
 * callback, stored by InstalaMarcaInventario and run by MarcaInventarioGerado.
 */
#include "backoffice/reports/stock/inventory_report.h"

#include <vector>

#include <QDir>

#include "backoffice/reports/registrations/report_sections.h"
#include "platform/core/currency.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "platform/report/report_output.h"
#include "shared/routines/system/local_paths.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

// The order is a contract: CarregaInventario reads the query by position, so each select in
// SqlInventario must return these ten columns in this order. Positions 3 (quantity) and 5 to 7
// (the three prices) are also written as numbers there.
const QStringList kCampos = {QStringLiteral("PROD_SERV"),  QStringLiteral("ID_IDENTIFICADOR"),
                             QStringLiteral("COD_NCM"),    QStringLiteral("QTD_ATUAL"),
                             QStringLiteral("UNI_MEDIDA"), QStringLiteral("PRC_CUSTO"),
                             QStringLiteral("PRC_MEDIO"),  QStringLiteral("PRC_VENDA"),
                             QStringLiteral("CST"),        QStringLiteral("TIPO_ITEM_DESC")};

// Holds the callback in a function-local static, so it is built on first use and does not depend
// on the initialisation order of other globals. It starts empty.
std::function<void()> &marcaInventario()
{
    static std::function<void()> marca;
    return marca;
}

} // namespace

// Bound as :SERVICO by the register and by both negative stock queries, so a change here alters
// all of them; it has to stay equal to the description stored in the database.
QString ProdutoServicoMunicipal()
{
    return QStringLiteral("PRESTAÇÃO DE SERVIÇO MUNICIPAL");
}

// Each mode reads another source but returns the same columns under the same names, which lets the
// loading and the sort below ignore the mode. Rows with zero, negative or NULL quantity are left
// out in all three.
QString SqlInventario(const TOpcoesInventario &o)
{
    QString sql;
    switch (o.modo) {
    case TModoInventario::Padrao:
        sql = QStringLiteral(
            "select S74.VDESCRICAO as PROD_SERV, S74.VID_IDENTIF as ID_IDENTIFICADOR, S74.VCOD_NCM as "
            "COD_NCM, "
            "S74.VQTD_ATUAL as QTD_ATUAL, S74.VUNI_MEDIDA as UNI_MEDIDA, S74.VPRC_CUSTO as PRC_CUSTO, "
            "S74.VPRC_MEDIO as PRC_MEDIO, S74.VPRC_VENDA as PRC_VENDA, S74.VCST_ICMS as CST, "
            "S74.vtipo_item_desc as TIPO_ITEM_DESC from SP_SINTEGRA_74(:DATA_BASE) S74 "
            "where S74.VQTD_ATUAL > 0 and S74.VDESCRICAO <> :SERVICO ");
        break;
    case TModoInventario::EstoqueAtual:
        sql = QStringLiteral(
            "select EST.PROD_SERV, EST.ID_IDENTIFICADOR, EST.COD_NCM, EST.QTD_ATUAL, EST.UNI_MEDIDA, "
            "EST.PRC_CUSTO, EST.PRC_MEDIO, EST.PRC_VENDA, EST.CST, EST.TIPO_ITEM as TIPO_ITEM_DESC "
            "from V_ESTOQUE EST where EST.QTD_ATUAL > 0 and EST.PROD_SERV <> :SERVICO ");
        break;
    case TModoInventario::TabelaInterna:
        // Quantities and prices come from the stored inventory, but CST and item type come from
        // v_estoque; the inner join drops a stored row whose product is not in that view.
        sql = QStringLiteral(
            "select TB_INVENTARIO.DESCRICAO AS PROD_SERV, TB_INVENTARIO.ID_IDENTIFICADOR, "
            "TB_INVENTARIO.COD_NCM, TB_INVENTARIO.QTD_ATUAL, TB_INVENTARIO.UNI_MEDIDA, "
            "TB_INVENTARIO.PRC_CUSTO, TB_INVENTARIO.PRC_MEDIO, TB_INVENTARIO.PRC_VENDA, v_estoque.CST, "
            "v_estoque.TIPO_ITEM as TIPO_ITEM_DESC from TB_INVENTARIO inner join v_estoque on "
            "v_estoque.id_identificador = tb_inventario.id_identificador where extract(Year from "
            "tb_inventario.data_base) = :ANO and TB_INVENTARIO.QTD_ATUAL > 0 and TB_INVENTARIO.DESCRICAO "
            "<> :SERVICO ");
        break;
    }
    // The split column has to sort first so that the rows of one group are adjacent. Split by CST
    // with porCodigo set gives "order by CST, ID_IDENTIFICADOR"; without a split only the last key
    // remains.
    sql += QStringLiteral(" order by ");
    if (o.separacao == TSeparacaoInventario::TipoProduto)
        sql += QStringLiteral("TIPO_ITEM_DESC, ");
    else if (o.separacao == TSeparacaoInventario::CST)
        sql += QStringLiteral("CST, ");
    sql += o.porCodigo ? QStringLiteral("ID_IDENTIFICADOR ") : QStringLiteral("PROD_SERV ");
    return sql;
}

std::shared_ptr<rep::TableReportData> CarregaInventario(platform::db::Connection &conexao,
                                                        const TOpcoesInventario &o)
{
    platform::db::Query q(conexao, SqlInventario(o));
    // :SERVICO is in every statement, while :DATA_BASE and :ANO exist only in their own mode, so
    // they are bound under the same condition that put them in the text. EstoqueAtual needs
    // neither.
    q.param(QStringLiteral("SERVICO")).setString(ProdutoServicoMunicipal());
    if (o.modo == TModoInventario::Padrao)
        q.param(QStringLiteral("DATA_BASE")).setDate(o.dataBase);
    else if (o.modo == TModoInventario::TabelaInterna)
        q.param(QStringLiteral("ANO")).setInteger(o.ano);
    q.open();
    QStringList nomes = kCampos;
    nomes << QStringLiteral("CUSTO_UNIT") << QStringLiteral("CUSTO_TOTAL");
    auto dados = std::make_shared<rep::TableReportData>(nomes);
    // Position in kCampos of the price that becomes CUSTO_UNIT: PRC_CUSTO, PRC_MEDIO or PRC_VENDA.
    const int colunaCusto = o.base == TBaseCustoInventario::UltimaCompra ? 5
                            : o.base == TBaseCustoInventario::CustoMedio ? 6
                                                                         : 7;
    // the NCM, unit, CST and item type repeat down the rows: one string per text of each column
    std::vector<QHash<QByteArray, QString>> repetidos(std::size_t(kCampos.size()));
    for (; !q.eof(); q.next()) {
        QVariantList linha;
        linha.reserve(int(nomes.size()));
        platform::Currency quantidade, unitario;
        for (int i = 0; i < kCampos.size(); ++i) {
            const platform::db::Field f = q.field(i);
            if (i == 3 || (i >= 5 && i <= 7)) {
                // A NULL amount counts as zero, both in the cell and in the total.
                const platform::Currency valor = f.isNull() ? platform::Currency() : f.asCurrency();
                if (i == 3)
                    quantidade = valor;
                if (i == colunaCusto)
                    unitario = valor;
                linha.append(f.isNull() ? 0.0 : valor.toDouble());
            } else if (i == 1) {
                // A NULL identifier stays an empty value, so it can't be mistaken for product 0.
                linha.append(f.isNull() ? QVariant() : QVariant(f.asInteger()));
            } else if (i == 0) {
                // The description differs from product to product, so it is read without the cache
                // used for the repeating columns.
                linha.append(f.isNull() ? QString() : f.asString());
            } else {
                linha.append(f.isNull() ? QString() : f.asSharedString(repetidos[std::size_t(i)]));
            }
        }
        linha.append(unitario.toDouble());
        // Multiplied as Currency and converted only afterwards, so the product is computed in
        // decimal and not in binary floating point. Quantity 3 with PRC_CUSTO 2.50 and basis
        // UltimaCompra appends 2.5 and 7.5.
        linha.append((unitario * quantidade).toDouble());
        dados->addRow(linha);
    }
    return dados;
}

QStringList AnosInventario(platform::db::Connection &conexao)
{
    // Grouping by the whole date folds the many product rows of one inventory into a single entry;
    // "order by 1" sorts on the extracted year.
    platform::db::Query q(conexao,
                          QStringLiteral("select extract(year from data_base) ano FROM TB_INVENTARIO "
                                         "group by data_base order by 1 desc "));
    q.open();
    QStringList anos;
    for (; !q.eof(); q.next())
        anos << QString::number(q.field(0).asInteger());
    return anos;
}

QString MensagemSemInventario()
{
    return QStringLiteral("Não existe dados informados na tabela de inventário");
}

QDate DataBaseTabelaInterna(int ano)
{
    return QDate(ano, 12, 31);
}

QString NumeroLivroInventario(const QString &livro)
{
    // Longer input loses characters at both ends: "123456" is first cut to "12345" and then gives
    // "2345". Empty input gives "0000".
    return (QStringLiteral("0000") + livro.left(5)).right(4);
}

QString TextoBaseCustoInventario(TBaseCustoInventario base)
{
    switch (base) {
    case TBaseCustoInventario::CustoMedio:
        return QStringLiteral("Custo médio");
    case TBaseCustoInventario::PrecoVenda:
        return QStringLiteral("Preço de venda");
    case TBaseCustoInventario::UltimaCompra:
        break;
    }
    // Reached by UltimaCompra through the break, so the function returns a text on every path.
    return QStringLiteral("Custo da última compra");
}

QString TextoDataBaseInventario(const TOpcoesInventario &o)
{
    if (o.modo == TModoInventario::EstoqueAtual)
        return QStringLiteral("Estoque Atual");
    // Reads dataBase and not ano, so for TabelaInterna the caller must have stored
    // DataBaseTabelaInterna(ano) there first. An invalid date gives an empty text.
    return o.dataBase.toString(QStringLiteral("dd/MM/yyyy"));
}

QString NomeArquivoInventario(const TOpcoesInventario &o, bool pdf)
{
    // 31/12 split by CST as PDF gives "inventario_automatico_CST_3112.pdf". The date is used in
    // every mode, so EstoqueAtual needs a valid dataBase too, or the digits are missing from the
    // name.
    QString nome = QStringLiteral("inventario_automatico_");
    if (o.separacao == TSeparacaoInventario::CST)
        nome = QStringLiteral("inventario_automatico_CST_");
    else if (o.separacao == TSeparacaoInventario::TipoProduto)
        nome = QStringLiteral("inventario_automatico_TIPO_");
    return nome + o.dataBase.toString(QStringLiteral("ddMM")) +
           (pdf ? QStringLiteral(".pdf") : QStringLiteral(".CSV"));
}

QString PastaExportacaoInventario()
{
    // filePath adds no separator at the end; the slash lets a file name be appended directly. The
    // folder is not created here.
    return QDir(shared::PastaLocal).filePath(QStringLiteral("Exportacao")) + QLatin1Char('/');
}

shared::TEmailData EmailInventario(const TOpcoesInventario &o, const QString &endereco,
                                   const QString &arquivo)
{
    shared::TEmailData d;
    d.EMail = endereco.trimmed();
    d.Subject = QStringLiteral("Inventário - ") + TextoDataBaseInventario(o);
    // The book number goes in as it was typed, not padded by NumeroLivroInventario.
    d.Body = QStringLiteral("Livro nº") + QStringLiteral(": ") + o.numLivro + QStringLiteral("\r\n") +
             QStringLiteral("Cálculo: ") + TextoBaseCustoInventario(o.base) + QStringLiteral("\r\n") +
             QStringLiteral("Data base: ") + TextoDataBaseInventario(o);
    d.Attachment = QStringList{arquivo};
    return d;
}

namespace {

// Shared by the check and the list so that both always mean the same products. It is inserted
// through arg() after the select columns, and :SERVICO must be bound by each user.
const char *kNegativos =
    "from tb_estoque te inner join tb_est_identificador tei on tei.id_estoque = te.id_estoque "
    "inner join tb_est_produto tep on tep.id_identificador = tei.id_identificador "
    "where tep.qtd_atual < 0 and te.descricao <> :SERVICO";

} // namespace

bool ExisteEstoqueNegativo(platform::db::Connection &conexao)
{
    // "first 1" lets the database stop at the first match, since only the existence of a row
    // matters.
    platform::db::Query q(conexao,
                          QStringLiteral("select first 1 te.id_estoque %1").arg(QLatin1String(kNegativos)));
    q.param(QStringLiteral("SERVICO")).setString(ProdutoServicoMunicipal());
    q.open();
    return !q.eof();
}

std::shared_ptr<rep::TableReportData> CarregaEstoqueNegativo(platform::db::Connection &conexao)
{
    platform::db::Query q(conexao,
                          QStringLiteral("select tep.id_identificador, tep.cod_barra, tep.referencia, "
                                         "te.descricao, te.uni_medida, tep.qtd_atual %1")
                              .arg(QLatin1String(kNegativos)));
    q.param(QStringLiteral("SERVICO")).setString(ProdutoServicoMunicipal());
    return LeDadosConsulta(q);
}

// Fills only the three issuer fields, which stay empty when the view has no row; the book number
// and the date are left for the caller to set.
TCabecalhoInventario CabecalhoInventarioEmitente(platform::db::Connection &conexao)
{
    TCabecalhoInventario c;
    platform::db::Query q(conexao, QStringLiteral("select first 1 VEM.NOME, VEM.INSC_ESTAD, VEM.CNPJ "
                                                  "from V_EMITENTE VEM"));
    q.open();
    if (!q.eof()) {
        c.nomeEmitente = q.field(0).asString();
        c.inscricaoEstadual = q.field(1).asString();
        c.cnpj = q.field(2).asString();
    }
    return c;
}

void InstalaMarcaInventario(std::function<void()> marca)
{
    // Replaces the callback installed before; an empty function removes it.
    marcaInventario() = std::move(marca);
}

void MarcaInventarioGerado()
{
    if (marcaInventario())
        marcaInventario()();
}

} // namespace tavil::backoffice
