/*
 * Supplies label reports with templates and data. Two built-in layouts, product and address, are
 * written to the template folder when absent, and the folder's files are then listed by mode. The
 * product data becomes an in-memory table with one row per label, the address data three tables:
 * sender, recipient and volumes. Layouts find their data by data set, column and variable name
 * alone, so a name changed here must also change in the layouts, including those already saved on
 * disk.
 */
#include "backoffice/labels/label_templates.h"

#include <QDir>
#include <QFileInfo>

#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_json.h"
#include "shared/routines/reports/label_model_files.h"
#include "shared/routines/system/file_routines.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/text/code_tables.h"
#include "shared/routines/text/price_texts.h"

namespace tavil::backoffice::labels {

using platform::Currency;
using platform::report::BandKind;
using platform::report::Report;
using platform::report::TableReportData;

namespace {

// Keeps the value a Currency inside the variant instead of turning it into a double.
QVariant moeda(Currency valor)
{
    return QVariant::fromValue(valor);
}

// Every row of an open query into memory (NUMERIC as Currency), the columns by their names.
std::shared_ptr<TableReportData> TabelaDaConsulta(platform::db::Query &q)
{
    // Starts at the query's current row, so the caller opens the query and does not advance it
    // first.
    auto tabela = std::make_shared<TableReportData>(q.fieldNames());
    const int n = q.fieldCount();
    for (; !q.eof(); q.next()) {
        QVariantList linha;
        for (int i = 0; i < n; ++i) {
            const platform::db::Field f = q.field(i);
            // A null stays an empty variant, distinct from a zero or an empty text.
            if (f.isNull())
                linha << QVariant();
            else if (f.info().type == platform::db::ColumnType::Numeric)
                linha << moeda(f.asCurrency());
            else
                linha << f.asVariant();
        }
        tabela->addRow(linha);
    }
    return tabela;
}

// The quoted text constant ('3', quotes doubled) as its value.
QString ValorConstante(const QString &texto)
{
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    // 'O''B' becomes O'B, and a text without surrounding quotes is returned unchanged.
    if (texto.size() >= 2 && texto.startsWith(QLatin1Char('\'')) && texto.endsWith(QLatin1Char('\'')))
        return texto.mid(1, texto.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return texto;
}

// Position and size are in report units, so callers convert from millimetres first. The text stays
// on one line, and the returned reference lets the caller set further properties such as
// visibility or alignment.
platform::report::TextObject &texto(platform::report::Band &b, const QString &nome, double l, double t,
                                    double w, double h, const QString &t0, double tamanho, bool negrito)
{
    auto &o = b.addText(nome, l, t, w, h, t0);
    o.style.fontSize = tamanho;
    o.style.bold = negrito;
    o.wordWrap = false;
    return o;
}

// True means the file is there, whether found or just written. An existing file is left untouched,
// so a template edited on the station survives later runs.
bool GravaSeAusente(const QString &caminho, const Report &modelo)
{
    if (QFileInfo::exists(caminho))
        return true;
    try {
        platform::report::saveReport(modelo, caminho);
    } catch (const std::exception &) {
        return false;
    }
    // The answer comes from the disk, not from the save having returned without an exception.
    return QFileInfo::exists(caminho);
}

} // namespace

// The folder name is joined without a separator, so PastaLocal has to end with one.
QString PastaModelosEtiquetaFR()
{
    return shared::PastaLocal + QStringLiteral("EtiquetasFR");
}

// The layout is built in code, so it can be installed without a template file to copy from. Its
// field names must be among those of CamposEtiquetaFast.
std::unique_ptr<Report> ModeloPadraoProdutoEtiqueta()
{
    using platform::report::mmToUnits;
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("Etiqueta de Produto");
    auto &p = r->addPage(QStringLiteral("Page1"));
    p.paperWidth = 100;
    p.paperHeight = 50;
    p.leftMargin = p.rightMargin = p.topMargin = p.bottomMargin = 2;
    // The band fills the space between the margins: 50 high less 2 and 2 is 46, and 100 wide less
    // 2 and 2 is the 96 used below. A change of paper size or margin has to be carried into both
    // numbers.
    auto &b = p.addBand(BandKind::MasterData, QStringLiteral("MDEtiqueta"), mmToUnits(46));
    b.dataSet = QString::fromLatin1(kDadosEtiquetaFast);
    const double w = mmToUnits(96);
    // Ends with the dot, so a field reads as [data set.column]; a bracketed name without this
    // prefix, such as [Parcelas], is a report variable.
    const QString ds = QString::fromLatin1(kDadosEtiquetaFast) + QLatin1Char('.');
    texto(b, QStringLiteral("MemoProduto"), 0, 0, w, mmToUnits(6),
          QLatin1Char('[') + ds + QStringLiteral("Produto]"), 11, true);
    texto(b, QStringLiteral("MemoCodigo"), 0, mmToUnits(6), w, mmToUnits(4),
          QStringLiteral("Cód.: [") + ds + QStringLiteral("ID_Identificador]   Ref.: [") + ds +
              QStringLiteral("Referencia]"),
          7, false);
    // What follows the column name after the space is the number format, with two decimals.
    texto(b, QStringLiteral("MemoPreco"), 0, mmToUnits(11), mmToUnits(50), mmToUnits(9),
          QStringLiteral("R$ [") + ds + QStringLiteral("PRC_Venda #,##0.00]"), 18, true);
    auto &parcelas = texto(b, QStringLiteral("MemoParcelamento"), 0, mmToUnits(21), mmToUnits(50),
                           mmToUnits(4), QStringLiteral("Em até [Parcelas]x no crediário"), 7, false);
    // The instalment line and the interest line hang on the same variable, so they show or hide
    // together.
    parcelas.visibleWhen = QStringLiteral("ImprimirParcelamento");
    auto &juro = texto(b, QStringLiteral("MemoJuro"), 0, mmToUnits(25), mmToUnits(50), mmToUnits(4),
                       QStringLiteral("Juros de [Juro]% na compra a prazo"), 7, false);
    juro.visibleWhen = QStringLiteral("ImprimirParcelamento");
    texto(b, QStringLiteral("MemoUnidade"), 0, mmToUnits(30), mmToUnits(50), mmToUnits(4),
          QLatin1Char('[') + ds + QStringLiteral("QuantUnidEmbalagemRef]"), 7, false);
    // Starts at 54, clear of the texts on the left, which end at 50, and ends at 94, inside the
    // width of 96.
    auto &barras =
        b.addCustom(QStringLiteral("BarCode1"), mmToUnits(54), mmToUnits(12), mmToUnits(40), mmToUnits(22));
    barras.value = QLatin1Char('[') + ds + QStringLiteral("COD_Barra]");
    barras.barcode = QStringLiteral("ean13");
    barras.barcodeText = true;
    // Gives the variables a value before AplicaVariaveisEtiquetaFast sets the real ones; until
    // then the instalment and interest lines stay hidden.
    r->setVariable(QStringLiteral("ImprimirParcelamento"), false);
    r->setVariable(QStringLiteral("Parcelas"), QString());
    r->setVariable(QStringLiteral("Juro"), QString());
    return r;
}

// Uses the three tables that AplicaDadosEnderecamento registers. Its column names come from the
// queries of PreparaDadosEnderecamento, so a column renamed there must be renamed here.
std::unique_ptr<Report> ModeloPadraoEnderecamentoEtiqueta()
{
    using platform::report::mmToUnits;
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("Etiqueta de Endereçamento");
    auto &p = r->addPage(QStringLiteral("Page1"));
    p.paperWidth = 100;
    p.paperHeight = 70;
    p.leftMargin = p.rightMargin = p.topMargin = p.bottomMargin = 3;
    // 70 high less margins of 3 and 3 leaves 64, and 100 wide leaves 94. The band runs over the
    // volumes, so the number of labels follows the volume count; sender and recipient are only
    // referred to by name.
    auto &b = p.addBand(BandKind::MasterData, QStringLiteral("MDVolume"), mmToUnits(64));
    b.dataSet = QString::fromLatin1(kDadosVolumes);
    const double w = mmToUnits(94);
    // One prefix per table: recipient, sender and volumes. The first two share column names such
    // as NOME and CIDADE, so the prefix alone tells which party is printed.
    const QString d = QString::fromLatin1(kDadosDestinatario) + QLatin1Char('.');
    const QString e = QString::fromLatin1(kDadosRemetente) + QLatin1Char('.');
    const QString v = QString::fromLatin1(kDadosVolumes) + QLatin1Char('.');
    texto(b, QStringLiteral("MemoTituloDest"), 0, 0, w, mmToUnits(4), QStringLiteral("DESTINATÁRIO"), 7,
          true);
    texto(b, QStringLiteral("MemoDestNome"), 0, mmToUnits(4), w, mmToUnits(6),
          QLatin1Char('[') + d + QStringLiteral("NOME]"), 11, true);
    texto(b, QStringLiteral("MemoDestEndereco"), 0, mmToUnits(10), w, mmToUnits(5),
          QLatin1Char('[') + d + QStringLiteral("END_TIPO] [") + d + QStringLiteral("END_LOGRAD], [") + d +
              QStringLiteral("END_NUMERO] [") + d + QStringLiteral("END_COMPLE]"),
          9, false);
    texto(b, QStringLiteral("MemoDestBairro"), 0, mmToUnits(15), w, mmToUnits(5),
          QLatin1Char('[') + d + QStringLiteral("END_BAIRRO] - [") + d + QStringLiteral("CIDADE]/[") + d +
              QStringLiteral("UF]"),
          9, false);
    texto(b, QStringLiteral("MemoDestCep"), 0, mmToUnits(20), w, mmToUnits(5),
          QStringLiteral("CEP: [") + d + QStringLiteral("END_CEP]"), 9, true);
    b.addLine(QStringLiteral("Linha1"), 0, mmToUnits(27), w, 0);
    texto(b, QStringLiteral("MemoTituloRem"), 0, mmToUnits(28), w, mmToUnits(4), QStringLiteral("REMETENTE"),
          7, true);
    texto(b, QStringLiteral("MemoRemNome"), 0, mmToUnits(32), w, mmToUnits(5),
          QLatin1Char('[') + e + QStringLiteral("NOME]"), 9, true);
    texto(b, QStringLiteral("MemoRemEndereco"), 0, mmToUnits(37), w, mmToUnits(5),
          QLatin1Char('[') + e + QStringLiteral("END_LOGRAD], [") + e + QStringLiteral("END_NUMERO] - [") +
              e + QStringLiteral("END_BAIRRO]"),
          8, false);
    texto(b, QStringLiteral("MemoRemCidade"), 0, mmToUnits(42), w, mmToUnits(5),
          QLatin1Char('[') + e + QStringLiteral("CIDADE]/[") + e + QStringLiteral("UF]  CEP: [") + e +
              QStringLiteral("END_CEP]"),
          8, false);
    b.addLine(QStringLiteral("Linha2"), 0, mmToUnits(48), w, 0);
    texto(b, QStringLiteral("MemoTransportadora"), 0, mmToUnits(49), w, mmToUnits(5),
          QStringLiteral("Transportadora: [") + v + QStringLiteral("TRANSPORTADORA]"), 8, false);
    texto(b, QStringLiteral("MemoNota"), 0, mmToUnits(54), mmToUnits(50), mmToUnits(5),
          QStringLiteral("NF: [") + v + QStringLiteral("NF_NUMERO]  Série: [") + v +
              QStringLiteral("NF_SERIE]"),
          8, false);
    // Begins at 50, where the invoice text ends, and is right-aligned through the reference that
    // texto returns. The second of three volumes prints "Volume 2/3".
    texto(b, QStringLiteral("MemoVolume"), mmToUnits(50), mmToUnits(53), mmToUnits(44), mmToUnits(7),
          QStringLiteral("Volume [") + v + QStringLiteral("VOLUME]/[") + v + QStringLiteral("QTD_VOLUME]"),
          12, true)
        .hAlign = platform::report::HAlign::Right;
    return r;
}

bool InstalaModelosPadraoEtiqueta(const QString &pasta)
{
    // mkpath also succeeds when the folder already exists, so this stops only when the folder
    // cannot be had.
    if (!QDir().mkpath(pasta))
        return false;
    // Both results are taken before they are combined, so a failure with the product template does
    // not keep the address template from being written.
    const bool produto = GravaSeAusente(QDir(pasta).filePath(QString::fromLatin1(kModeloPadraoProduto)),
                                        *ModeloPadraoProdutoEtiqueta());
    const bool endereco =
        GravaSeAusente(QDir(pasta).filePath(QString::fromLatin1(kModeloPadraoEnderecamento)),
                       *ModeloPadraoEnderecamentoEtiqueta());
    return produto && endereco;
}

// Judges the file name without its folder, and case counts. A name holding the first marker
// belongs to neither mode; otherwise the address marker puts the file in address mode and its
// absence in product mode.
bool ModeloDoModo(const QString &arquivo, bool enderecamento)
{
    const QString nome = QFileInfo(arquivo).fileName();
    if (nome.contains(QLatin1String("VORSEN")))
        return false;
    return nome.contains(QLatin1String("ENDERECAMENTO")) == enderecamento;
}

// Keeps the order in which the files are listed, and carries the path with the shown name and the
// default mark.
std::vector<TModeloFast> CarregaModelosFast(bool enderecamento)
{
    std::vector<TModeloFast> modelos;
    for (const QString &arquivo : shared::ListaModelosEtiquetaFR()) {
        if (ModeloDoModo(arquivo, enderecamento))
            modelos.push_back(
                {arquivo, shared::NomeModeloRelatorio(arquivo), shared::EhModeloPadrao(arquivo)});
    }
    return modelos;
}

// The order is the one in which PreparaDadosEtiquetaFast fills its rows, and the names are what
// the templates refer to. Neighbouring columns often share a type, such as the two lot dates, so a
// swap would compile and print the wrong value.
QStringList CamposEtiquetaFast()
{
    return {QStringLiteral("Produto"),
            QStringLiteral("Quantidade"),
            QStringLiteral("ID_NFCompra"),
            QStringLiteral("Referencia"),
            QStringLiteral("ID_Identificador"),
            QStringLiteral("PRC_Venda"),
            QStringLiteral("PRC_Promocional"),
            QStringLiteral("COD_Barra"),
            QStringLiteral("prc_atacado"),
            QStringLiteral("Peso"),
            QStringLiteral("Qtd_atacado"),
            QStringLiteral("Unidade_medida"),
            QStringLiteral("NumNF"),
            QStringLiteral("QuantUnidEmbalagemRef"),
            QStringLiteral("dataValidadeLote"),
            QStringLiteral("dataFabricacaoLote"),
            QStringLiteral("numLote"),
            QStringLiteral("Adicional1"),
            QStringLiteral("Adicional2"),
            QStringLiteral("DESC_CMPL")};
}

std::shared_ptr<TableReportData> PreparaDadosEtiquetaFast(const TFonteEtiquetaFast &f)
{
    auto dados = std::make_shared<TableReportData>(CamposEtiquetaFast());
    // Without a product list the table still has its columns, just no rows.
    if (!f.produtos)
        return dados;
    const bool nota = f.fonte == TFonteProdutos::NotaCompra;
    for (const TProdutoFonte &p : *f.produtos) {
        // A count of zero or less adds no row for the product.
        const int n = QuantidadeEtiquetasItem(f.fonte, f.quantidadeEmEstoque, f.umParaCada, p.quantidade);
        // Points into the caller's lot list, so nothing is copied; the pointers are used only
        // within this pass of the loop.
        std::vector<const TLoteEtiqueta *> lotes;
        if (f.fonte == TFonteProdutos::Relacionar && f.lotes) {
            for (const TLoteEtiqueta &l : *f.lotes) {
                if (l.identificador == p.identificador)
                    lotes.push_back(&l);
            }
        }
        // The same for each label of the product, so it is worked out once before the label loop.
        const QString unidade =
            shared::TextoPrecoPorUnidade(shared::TextoParaUnidadeReferencia(p.unidadeMedidaRef), p.prcVenda,
                                         Currency::fromDouble(p.quantidadeRef));
        for (int i = 0; i < n; ++i) {
            // Label i takes lot row i, and the last lot row repeats when labels outnumber lot
            // rows: three lot rows and five labels use rows 0, 1, 2, 2, 2. Lot rows beyond the
            // label count are not printed.
            const TLoteEtiqueta *lote =
                lotes.empty() ? nullptr : lotes[std::min<std::size_t>(std::size_t(i), lotes.size() - 1)];
            // Quantidade holds the product's own quantity, not the number of labels, which is the
            // number of rows. The invoice key and number are filled for the purchase invoice
            // alone, the only source whose weight is rounded to a whole number.
            dados->addRow({f.fonte == TFonteProdutos::Relacionar ? p.produto : p.descricao,
                           p.quantidade,
                           nota ? f.idNfCompra : 0,
                           p.referencia,
                           p.identificador,
                           moeda(p.prcVenda),
                           moeda(p.prcPromocional),
                           p.codBarra,
                           p.prcAtacado.toDouble(),
                           nota ? QVariant(ArredondaQuantidade(p.peso)) : QVariant(p.peso),
                           p.qtdAtacado,
                           p.uniMedida,
                           nota ? f.numeroNf : QString(),
                           unidade,
                           lote ? lote->dataValidade : QString(),
                           lote ? lote->dataFabricacao : QString(),
                           lote ? lote->numLote : QString(),
                           p.adicional1,
                           p.adicional2,
                           p.descCmpl});
        }
    }
    return dados;
}

void AplicaVariaveisEtiquetaFast(Report &relatorio, const QMap<QString, QString> &variaveis)
{
    for (auto it = variaveis.cbegin(); it != variaveis.cend(); ++it) {
        // The layouts use this one as a condition, so it must arrive as a truth value and not as
        // text; anything but exactly "True" counts as false. The others lose their quotes, so the
        // label prints 3 and not '3'.
        if (it.key() == QLatin1String("ImprimirParcelamento"))
            relatorio.setVariable(it.key(), it.value() == QLatin1String("True"));
        else
            relatorio.setVariable(it.key(), ValorConstante(it.value()));
    }
}

// The tables are filled in memory, so the result does not depend on the local queries once they
// are gone.
TDadosEnderecamento PreparaDadosEnderecamento(platform::db::Connection &conexao, int idNFe)
{
    TDadosEnderecamento dados;
    // The carrier is the registered supplier of the sale's transport.
    platform::db::Query nota(conexao,
                             QStringLiteral("select nf.*, t.NOME as TRANSPORT from V_NFV nf "
                                            "left join V_TRANSPORTADOR_NFV t on t.ID_NFVENDA = nf.ID_NFVENDA "
                                            "where nf.ID_NFVENDA = :ID_NFVENDA "));
    nota.param(QStringLiteral("ID_NFVENDA")).setInteger(idNFe);
    nota.open();
    // Stays 0 when the invoice is not found; the customer queries below then run with 0, and no
    // volume rows are made.
    int cliente = 0;
    QString transportadora, serie;
    int numero = 0;
    if (!nota.eof()) {
        cliente = nota.field(QStringLiteral("ID_CLIENTE")).asInteger();
        transportadora = nota.field(QStringLiteral("TRANSPORT")).asString();
        numero = nota.field(QStringLiteral("NF_NUMERO")).asInteger();
        serie = nota.field(QStringLiteral("NF_SERIE")).asString();
        const platform::db::Field volumes = nota.field(QStringLiteral("QTD_VOLUME"));
        // A half rounds away from zero here, so 2.5 gives 3 volumes, where ArredondaQuantidade
        // would give 2. A null count gives 0 and therefore no labels.
        dados.quantidadeVolumes = volumes.isNull() ? 0 : int(std::lround(volumes.asDouble()));
    }
    // An address of type 2 is looked for first, with its city and state taken from the city table.
    platform::db::Query destinatario(
        conexao,
        QStringLiteral("select tec.*,  tb_cidade_sis.NOME CIDADE, tb_cidade_sis.SIGLA_UF UF,  v_clientes.* "
                       "from tb_cli_end_cmpl tec  inner join V_CLIENTES on V_CLIENTES.id_cliente = "
                       "tec.id_cliente  inner join tb_cidade_sis on tec.id_cidade = tb_cidade_sis.id_cidade  "
                       "where tec.id_tipoend = 2 and tec.id_cliente = :id_cliente "));
    destinatario.param(QStringLiteral("id_cliente")).setInteger(cliente);
    destinatario.open();
    if (destinatario.eof()) {
        // Without such an address the customer's own record is used, and the columns are then
        // those of V_CLIENTES alone. The statement is replaced, so its parameter is bound again
        // before opening.
        destinatario.setSql(
            QStringLiteral("select V_CLIENTES.*  from V_CLIENTES  where v_clientes.id_cliente = "
                           ":id_cliente"));
        destinatario.param(QStringLiteral("id_cliente")).setInteger(cliente);
        destinatario.open();
    }
    dados.destinatario = TabelaDaConsulta(destinatario);
    platform::db::Query emitente(conexao, QStringLiteral("select * from V_EMITENTE"));
    emitente.open();
    dados.remetente = TabelaDaConsulta(emitente);
    // The column order must match the rows added below.
    dados.volumes = std::make_shared<TableReportData>(
        QStringList{QStringLiteral("TRANSPORTADORA"), QStringLiteral("NF_NUMERO"), QStringLiteral("NF_SERIE"),
                    QStringLiteral("QTD_VOLUME"), QStringLiteral("VOLUME")});
    // Counts from 1 because the number is printed: a count of 3 gives volumes 1, 2 and 3, each row
    // repeating the total. Carrier and series are cut to 60 and 3 characters.
    for (int i = 1; i <= dados.quantidadeVolumes; ++i)
        dados.volumes->addRow({transportadora.left(60), numero, serie.left(3), dados.quantidadeVolumes, i});
    return dados;
}

// The names are the same constants that the built-in address layout uses as prefixes; a table
// registered under another name would not be found by its fields.
void AplicaDadosEnderecamento(Report &relatorio, const TDadosEnderecamento &dados)
{
    relatorio.setDataSet(QString::fromLatin1(kDadosRemetente), dados.remetente);
    relatorio.setDataSet(QString::fromLatin1(kDadosDestinatario), dados.destinatario);
    relatorio.setDataSet(QString::fromLatin1(kDadosVolumes), dados.volumes);
}

} // namespace tavil::backoffice::labels
