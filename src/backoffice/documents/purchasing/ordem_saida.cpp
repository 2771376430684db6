/*
 * Turns one purchase order into a printable report, a PDF file, an e-mail and a queued WhatsApp
 * message. The order's header and items are read into two named datasets, and the band layout
 * refers to them and to the totals by text expressions that are resolved when the report is
 * prepared. MontaRelatorioOrdem is the base of it all: ExportaOrdemPdf builds the report through
 * it and writes the file, and both sending functions export first and go on only when the file
 * exists. They share no state in memory, so each call reads the order again from the database.
 */
#include "backoffice/documents/purchasing/ordem_saida.h"

#include <QDir>
#include <QFileInfo>

#include "backoffice/documents/purchasing/ordem_dados.h"
#include "backoffice/documents/purchasing/relatorio_apoio.h"
#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/email.h"
#include "shared/routines/messaging/email_lists.h"
#include "shared/routines/messaging/whatsapp_queue.h"
#include "shared/routines/reports/report_base.h"
#include "shared/routines/system/local_paths.h"

namespace tavil::backoffice::purchasing {

namespace rep = platform::report;
using platform::db::Connection;
using platform::db::Query;

namespace {

// Each name is used twice: to register the dataset in carregaDados and to build the
// "[dataset.FIELD]" texts in montaBandas. The two must agree, or the cells have nothing to resolve
// against.
const QString kOrdem = QStringLiteral("frxDBOrdem");
const QString kItens = QStringLiteral("frxDBItens");

// What the sending functions need to know about the supplier. With no row found it keeps its
// defaults, empty texts and idFornecedor 0.
struct TCabecalhoSaida
{
    QString nomeFornecedor;
    QString emailCont;
    QString celular;
    int idFornecedor = 0;
};

// The inner join means that an order without a matching supplier gives no row at all, so callers
// get the default record instead of an error. The two parts of the mobile number are wrapped in
// coalesce because joining a null with || makes the whole result null: a missing area code would
// otherwise lose the number too.
TCabecalhoSaida cabecalhoSaida(Connection &conexao, int idOrdem)
{
    Query q(conexao,
            QStringLiteral("select F.ID_FORNEC, F.NOME, F.EMAIL_CONT, coalesce(F.DDD_CELUL, '') || "
                           "coalesce(F.FONE_CELUL, '') from TB_PED_COMPRA_ORDEM O join TB_FORNECEDOR F on "
                           "F.ID_FORNEC = O.ID_FORNEC where O.ID_PED_COMPRA_ORDEM = :ORDEM"));
    q.param(QStringLiteral("ORDEM")).setInteger(idOrdem);
    q.open();
    TCabecalhoSaida c;
    if (!q.eof()) {
        c.idFornecedor = q.field(0).asInteger();
        c.nomeFornecedor = q.field(1).asString();
        c.emailCont = q.field(2).asString();
        c.celular = q.field(3).asString();
    }
    return c;
}

// Reads one column of the company view. A column name can't be bound as a query parameter, so it
// goes into the SQL text itself; the callers pass fixed literals, and it should stay that way. An
// empty view gives an empty string.
QString campoEmitente(Connection &conexao, const char *nome)
{
    Query q(conexao, QStringLiteral("select %1 from V_EMITENTE").arg(QLatin1String(nome)));
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

// Fills the datasets and variables that the layout of montaBandas names. The items are summed here
// while they are copied, so the totals printed at the end come from the same rows as the listing.
void carregaDados(rep::Report &r, Connection &conexao, int idOrdem, const QDate &dataEntrega)
{
    // Left joins keep the order printable when its employee, supplier, status or payment terms are
    // missing; only those texts come out empty. The joined columns get aliases because several of
    // them share a name (NOME, DESCRICAO) and the dataset finds its columns by name. HORA_TEXTO
    // keeps the first five characters of the time, so 14:35:20 prints as 14:35.
    Query cab(conexao,
              QStringLiteral("select POR.*, substring(cast(POR.HR_ORDEM as varchar(20)) from 1 for 5) as "
                             "HORA_TEXTO, TFU.NOME as NOMEFUNCIONARIO, TBF.NOME as NOMEFORNECEDOR, %1 as "
                             "ENDERECOFORNECEDOR, PCS.DESCRICAO as DESCSTATUS, TPA.DESCRICAO as PAGAMENTO "
                             "from TB_PED_COMPRA_ORDEM POR "
                             "left join TB_FUNCIONARIO TFU on TFU.ID_FUNCIONARIO = POR.ID_FUNCIONARIO "
                             "left join TB_FORNECEDOR TBF on TBF.ID_FORNEC = POR.ID_FORNEC "
                             "left join TB_PED_COMPRA_STATUS PCS on PCS.ID_STATUS = POR.PED_COMPRA_STATUS "
                             "left join TB_PARCELAMENTO TPA on TPA.ID_PARCELA = POR.ID_PARCELA "
                             "where POR.ID_PED_COMPRA_ORDEM = :ORDEM")
                  .arg(SqlEnderecoFornecedor(QStringLiteral("TBF"))));
    cab.param(QStringLiteral("ORDEM")).setInteger(idOrdem);
    cab.open();
    Currency frete, descontoTotal;
    // Freight and overall discount must be read before DadosDaConsulta, which walks the query to
    // its end and leaves no current row. An order that isn't found leaves both at their initial
    // value.
    if (!cab.eof()) {
        frete = cab.field(QStringLiteral("VLR_FRETE")).asCurrency();
        descontoTotal = cab.field(QStringLiteral("DESCONTO_TOTAL")).asCurrency();
    }
    r.setDataSet(kOrdem, DadosDaConsulta(cab));

    // The names here and the values given to addRow below are matched by position. A column added
    // to one must be added at the same place in the other, or the fields after it print under the
    // wrong title.
    auto itens = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("PROD_SERV"),
                    QStringLiteral("UNI_MEDIDA"), QStringLiteral("QTD_ITEM"), QStringLiteral("VLR_UNIT"),
                    QStringLiteral("VLR_DESCONTO"), QStringLiteral("VLR_TOTAL"), QStringLiteral("REFERENCIA"),
                    QStringLiteral("COD_NO_FORNECEDOR"), QStringLiteral("OBS_TEXTO")});
    Currency subtotal, descontos;
    for (const TItemOrdem &i : CarregaItensOrdem(conexao, idOrdem)) {
        subtotal += i.vlrTotal;
        descontos += i.vlrDesconto;
        // A note made only of spaces counts as no note. It becomes an empty string without the
        // "Obs: " prefix, which is what lets the CHObs band hide itself for that line.
        const QString obs = i.observacao.trimmed();
        itens->addRow({i.idIdentificador, i.prodServ, i.uniMedida, QVariant::fromValue(i.qtdItem),
                       QVariant::fromValue(i.vlrUnit), QVariant::fromValue(i.vlrDesconto),
                       QVariant::fromValue(i.vlrTotal), i.referencia, i.codNoFornecedor,
                       obs.isEmpty() ? QString() : QStringLiteral("Obs: ") + obs});
    }
    r.setDataSet(kItens, itens);
    r.setVariable(QStringLiteral("DataEntrega"), dataEntrega.toString(QStringLiteral("dd/MM/yyyy")));
    r.setVariable(QStringLiteral("TotSubtotal"), QVariant::fromValue(subtotal));
    r.setVariable(QStringLiteral("TotDescontoItens"), QVariant::fromValue(descontos));
    r.setVariable(QStringLiteral("TotFrete"), QVariant::fromValue(frete));
    r.setVariable(QStringLiteral("TotDescontoTotal"), QVariant::fromValue(descontoTotal));
    // Item discounts and the overall discount are taken off separately, and freight is added.
    // Lines of 100 and 50 with 5 of item discounts, 20 of freight and 10 of overall discount give
    // 150 - 5 + 20 - 10 = 155.
    r.setVariable(QStringLiteral("TotOrdem"),
                  QVariant::fromValue(subtotal - descontos + frete - descontoTotal));
}

// Adds the order's bands to the first page, which must already exist. Nothing is read from the
// database here: cells hold expressions, and bands refer to each other by name.
void montaBandas(rep::Report &r)
{
    rep::ReportPage &p = *r.pages.front();
    // The rows of this block start at 0, 18, 36, 58 and 76 and are 16 high, so the last ends at 92
    // and fits the band's 96. A further row needs a taller band.
    rep::Band &dados = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDOrdem"), 96);
    dados.dataSet = kOrdem;
    Celula(dados, QStringLiteral("MMDadosOrdem"), 0, 300, QStringLiteral("Dados da Ordem"), false, true);
    Celula(dados, QStringLiteral("MMNumero"), 0, 200,
           QStringLiteral("Número: ") + CampoRelatorio(kOrdem, "ID_PED_COMPRA_ORDEM"), false, false, 18);
    Celula(dados, QStringLiteral("MMDataHora"), 200, 250,
           QStringLiteral("Data/Hora: ") + CampoRelatorio(kOrdem, "DT_ORDEM", "ddd/mm/yyyy") +
               QLatin1Char(' ') + CampoRelatorio(kOrdem, "HORA_TEXTO"),
           false, false, 18);
    Celula(dados, QStringLiteral("MMComprador"), 0, 350,
           QStringLiteral("Comprador: ") + CampoRelatorio(kOrdem, "NOMEFUNCIONARIO"), false, false, 36);
    Celula(dados, QStringLiteral("MMStatus"), 360, 350,
           QStringLiteral("Status: ") + CampoRelatorio(kOrdem, "DESCSTATUS"), false, false, 36);
    Celula(dados, QStringLiteral("MMFornecedor"), 0, 700,
           QStringLiteral("À ") + CampoRelatorio(kOrdem, "NOMEFORNECEDOR") + QLatin1Char(','), false, true,
           58);
    Celula(dados, QStringLiteral("MMEndereco"), 0, 700, CampoRelatorio(kOrdem, "ENDERECOFORNECEDOR"), false,
           false, 76);

    rep::Band &titulos = p.addBand(rep::BandKind::Header, QStringLiteral("HDItens"), 38);
    // The header is tied to its listing by name, and MDItens is only added further down. Renaming
    // that band means changing this text as well.
    titulos.dataBand = QStringLiteral("MDItens");
    Celula(titulos, QStringLiteral("MMRelacao"), 0, 300, QStringLiteral("Relação dos itens"), false, true);
    // Positions are chosen so that columns don't overlap: the product starts at 47 and is 215
    // wide, ending at 262, and the next starts at 264. The last ends at 634 + 84 = 718, the same
    // width as the buyer's note in the totals. MascaraQuant and MascaraPreco are variable names,
    // not masks, and have to be set by the time the report is prepared.
    const std::initializer_list<TColunaRelatorio> colunas = {
        {"Ident", "Identif.", "ID_IDENTIFICADOR", nullptr, 0, 45, false},
        {"Prod", "  Produto/Serviço", "PROD_SERV", nullptr, 47, 215, false},
        {"Med", "Med", "UNI_MEDIDA", nullptr, 264, 30, false},
        {"Qtd", "Quantidade", "QTD_ITEM", "MascaraQuant", 296, 60, true},
        {"Unit", "Unitário R$", "VLR_UNIT", "MascaraPreco", 358, 62, true},
        {"Desc", "Desconto R$", "VLR_DESCONTO", "MascaraPreco", 422, 62, true},
        {"Total", "Total R$", "VLR_TOTAL", "MascaraPreco", 486, 62, true},
        {"Ref", "Referência", "REFERENCIA", nullptr, 552, 80, false},
        {"CForn", "C. Forn.", "COD_NO_FORNECEDOR", nullptr, 634, 84, false}};
    rep::Band &linhas = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDItens"), 16);
    linhas.dataSet = kItens;
    // Titles sit at 20, below the "Relação dos itens" caption at 0; with a height of 16 they end
    // at 36, inside the header's 38.
    AdicionaColunas(titulos, linhas, kItens, colunas, 20);
    // the line's note under it; a line without a note stays one row high
    rep::Band &obs = p.addBand(rep::BandKind::Child, QStringLiteral("CHObs"), 16);
    obs.stretch = true;
    // The note starts at 47, under the product column, and runs to the right edge. Both the text
    // and its band must stretch: the text grows with a long note and the band makes room for it.
    rep::TextObject &textoObs =
        obs.addText(QStringLiteral("MMObs"), 47, 0, 670, 16, CampoRelatorio(kItens, "OBS_TEXTO"));
    textoObs.stretch = true;
    textoObs.style.fontSize = 8;
    linhas.child = QStringLiteral("CHObs");
    // Evaluated before each print of the band, so visibility follows the current item. The dataset
    // name is written out here and must change together with kItens. The lambda holds a reference
    // to the report that owns the band, so that report must stay at the same address until it has
    // been prepared.
    obs.beforePrint = [&r](rep::Band &banda) {
        banda.visible = !r.evaluate(QStringLiteral("[frxDBItens.OBS_TEXTO]")).trimmed().isEmpty();
    };

    rep::Band &fim = p.addBand(rep::BandKind::Summary, QStringLiteral("SUTotais"), 190);
    // Each variable name also becomes part of the names of its two cells, MMRot and MMVal, which
    // keeps them distinct.
    const std::pair<const char *, const char *> totais[] = {{"Subtotal:", "TotSubtotal"},
                                                            {"Desconto Itens:", "TotDescontoItens"},
                                                            {"Frete:", "TotFrete"},
                                                            {"Desconto Total:", "TotDescontoTotal"},
                                                            {"Total:", "TotOrdem"}};
    // Five rows of 17 starting at 4 leave topo at 89. The texts below are placed from there: the
    // notes title at 93, the note at 111, payment at 145 and delivery at 163, ending at 179 within
    // the band's 190. One more total would push everything down by 17, past the band's height.
    double topo = 4;
    for (const auto &[titulo, variavel] : totais) {
        const QString nome = QLatin1String(variavel);
        Celula(fim, QStringLiteral("MMRot") + nome, 460, 120, QString::fromUtf8(titulo), true, true, topo);
        Celula(fim, QStringLiteral("MMVal") + nome, 586, 100, QStringLiteral("[%1 #MascaraPreco]").arg(nome),
               true, false, topo);
        topo += 17;
    }
    Celula(fim, QStringLiteral("MMObsTitulo"), 0, 300, QStringLiteral("Observações"), false, true, topo + 4);
    rep::TextObject &nota = fim.addText(QStringLiteral("MMObsComprador"), 0, topo + 22, 718, 30,
                                        CampoRelatorio(kOrdem, "OBS_COMPRADOR"));
    nota.style.fontSize = 8;
    Celula(fim, QStringLiteral("MMPagamento"), 0, 700,
           QStringLiteral("Condições de pagamento: ") + CampoRelatorio(kOrdem, "PAGAMENTO"), false, false,
           topo + 56);
    Celula(fim, QStringLiteral("MMPrazo"), 0, 700,
           QStringLiteral("Prazo de entrega: [DataEntrega] (") + CampoRelatorio(kOrdem, "PRAZO_ENTREGA") +
               QStringLiteral(" dias)"),
           false, false, topo + 74);
}

} // namespace

// The steps depend on their order. The base design comes first because montaBandas needs its page,
// then the variables, the bands and the data.
void MontaRelatorioOrdem(rep::Report &relatorio, Connection &conexao, int idOrdem, const QDate &dataEntrega)
{
    PreparaRelatorioBase(relatorio, conexao, QStringLiteral("Ordem de Compra"));
    // Declares the variables with empty values before the bands that mention them are added;
    // carregaDados gives them their real values afterwards.
    for (const char *v :
         {"DataEntrega", "TotSubtotal", "TotDescontoItens", "TotFrete", "TotDescontoTotal", "TotOrdem"})
        relatorio.setVariable(QLatin1String(v), QVariant());
    montaBandas(relatorio);
    carregaDados(relatorio, conexao, idOrdem, dataEntrega);
    shared::ConfiguraRelatorioPadrao(relatorio, shared::OpcoesRelatorioPrograma());
}

QString ArquivoPdfOrdem()
{
    return QFileInfo(shared::ArquivoIniLocal).absoluteDir().filePath(QStringLiteral("ordem_compra.pdf"));
}

// The order number and the moment are both in the name, so queuing the same order again at a later
// second doesn't overwrite a file that an earlier message still points to. Order 42 gives
// ordem_compra_0000000042_ followed by the 14 digits of the moment.
QString ArquivoPdfOrdemWhatsApp(int idOrdem, const QDateTime &momento)
{
    return QFileInfo(shared::ArquivoIniLocal)
        .absoluteDir()
        .filePath(
            QStringLiteral("ordem_compra_%1_%2.pdf")
                .arg(NumeroOrdemDezDigitos(idOrdem), momento.toString(QStringLiteral("yyyyMMddhhmmss"))));
}

bool ExportaOrdemPdf(Connection &conexao, int idOrdem, const QDate &dataEntrega, const QString &caminho)
{
    rep::Report relatorio;
    MontaRelatorioOrdem(relatorio, conexao, idOrdem, dataEntrega);
    return GravaPdf(relatorio, caminho);
}

// The file is written before the supplier is looked up, so an order whose supplier has no e-mail
// still replaces ordem_compra.pdf.
bool EnviaOrdemPorEmail(Connection &conexao, int idOrdem, const QDate &dataEntrega)
{
    const QString pdf = ArquivoPdfOrdem();
    if (!ExportaOrdemPdf(conexao, idOrdem, dataEntrega, pdf) || !QFileInfo::exists(pdf))
        return false;
    const TCabecalhoSaida c = cabecalhoSaida(conexao, idOrdem);
    if (c.emailCont.trimmed().isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Fornecedor sem e-mail cadastrado."),
                               shared::MessageKind::Information);
        return false;
    }
    QString para = c.emailCont.trimmed();
    // The list starts with the supplier's main address and is passed by reference so that the
    // contacts can be added to it. The main address is required: contacts alone don't get this
    // far.
    shared::EmailsContatosFornecedor(para, conexao, c.idFornecedor);
    shared::TEmailData dados;
    dados.EMail = para;
    dados.Subject = QStringLiteral("Ordem de compra nº %1").arg(idOrdem);
    dados.Body =
        QStringLiteral("Segue ordem em anexo.\n\r") + campoEmitente(conexao, "NOME_FANTA") + QLatin1Char('.');
    dados.Attachment = {pdf};
    shared::TEmail(conexao, dados, -1);
    // True says that the message was handed over, not that it was delivered; the outcome of the
    // sending isn't looked at here.
    return true;
}

bool EnfileiraOrdemWhatsApp(Connection &conexao, int idOrdem, const QDate &dataEntrega, int idFuncionario,
                            const QDateTime &momento)
{
    const QString pdf = ArquivoPdfOrdemWhatsApp(idOrdem, momento);
    if (!ExportaOrdemPdf(conexao, idOrdem, dataEntrega, pdf) || !QFileInfo::exists(pdf))
        return false;
    const TCabecalhoSaida c = cabecalhoSaida(conexao, idOrdem);
    shared::TParametroMessenger m;
    m.numeroOrigem = shared::NumeroRemetenteFuncionario(idFuncionario, &conexao);
    m.numeroDestino = c.celular;
    m.mensagem = TextoWhatsAppOrdem(c.nomeFornecedor, idOrdem, campoEmitente(conexao, "NOME"));
    m.idFuncionario = idFuncionario;
    // Only the path goes into the message, so the file has to remain on disk after this function
    // returns.
    m.caminhoArquivo = pdf;
    return shared::EnfileiraMensagemWhatsApp(m);
}

} // namespace tavil::backoffice::purchasing
