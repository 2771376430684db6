/*
 * Defines the future delivery report in code and fills it with data. MontaRelatorioEntregaFutura
 * lays out the bands and must run first; CarregaRelatorioEntregaFutura then hands over two
 * in-memory tables, switches the optional bands on or off and sets the variables. The two halves
 * meet only through names: datasets, columns, bands and variables are looked up as text, so a
 * rename has to be made on both sides.
 */
#include "relatorio_entrega_futura.h"

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_objects.h"

#include <QLocale>

#include <tuple>

namespace tavil::backoffice::sale_imports {

namespace rep = platform::report;
using platform::Currency;

namespace {
// Used both inside the bracketed expressions of the layout and to register the tables, which keeps
// the two in step.
const QString kSaldos = QStringLiteral("frxDBDatasetEntregaFutura");
const QString kDetalhe = QStringLiteral("frxDBDatasetDetail");

// Columns of a product row: left, width.
constexpr double kDesc = 50, kFut = 318, kEnt = 398, kSal = 478, kEst = 558, kEtg = 638, kW = 80;

// The width kW equals the step between the column lefts (318, 398, 478, 558, 638), so neighbouring
// columns touch without overlapping. The object is returned so that the header can style it
// further.
rep::TextObject &numero(rep::Band &b, const char *nome, double x, const QString &texto)
{
    rep::TextObject &t = b.addText(QString::fromLatin1(nome), x, 0, kW, 16, texto);
    t.hAlign = rep::HAlign::Right;
    t.wordWrap = false;
    return t;
}
} // namespace

QString QuantidadeRelatorio(Currency valor)
{
    // Rounds while the value is still a Currency, before it becomes a double. The Brazilian locale
    // groups thousands with a dot and uses a decimal comma, so 1234.5 prints as "1.234,50".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor.rounded(2).toDouble(), 'f', 2);
}

// Adds its bands without looking for existing ones, so it is meant for one call per report.
void MontaRelatorioEntregaFutura(rep::Report &relatorio)
{
    // A report that already has pages keeps them, and the bands go to its first page.
    if (relatorio.pages.empty())
        relatorio.addPage(QStringLiteral("Page1"));
    rep::ReportPage &pagina = *relatorio.pages.front();

    rep::Band &titulo = pagina.addBand(rep::BandKind::ReportTitle, QStringLiteral("RTEntregaFutura"), 62);
    titulo.addText(QStringLiteral("MMTitulo"), 0, 0, 700, 20, QStringLiteral("Relatório de Entregas Futuras"))
        .style.bold = true;
    // The bracketed names here and in the next text are report variables. They start empty at the
    // end of this function and get their values on loading.
    titulo.addText(QStringLiteral("MMCliente"), 0, 22, 700, 16, QStringLiteral("[nome_cliente]"));
    titulo.addText(QStringLiteral("MMFiltro"), 0, 40, 700, 16, QStringLiteral("[Filtro]"));

    rep::Band &cabecalho = pagina.addBand(rep::BandKind::Header, QStringLiteral("HDColunas"), 18);
    // Ties the column titles to the product band by name; that band is only added further down.
    cabecalho.dataBand = QStringLiteral("MDEntregaFutura");
    cabecalho.addText(QStringLiteral("MMHIdent"), 0, 0, 58, 16, QStringLiteral("Ident.")).style.bold = true;
    cabecalho.addText(QStringLiteral("MMHDescricao"), kDesc, 0, kFut - kDesc, 16, QStringLiteral("Descrição"))
        .style.bold = true;
    for (auto [nome, x, texto] :
         {std::tuple{"MMHFutura", kFut, "Ent. Futura"}, std::tuple{"MMHEntregue", kEnt, "Entregue"},
          std::tuple{"MMHSaldo", kSal, "Saldo"}, std::tuple{"MMHEstoque", kEst, "Estoque"},
          std::tuple{"MMHEntregar", kEtg, "Entregar"}}) {
        rep::TextObject &t = numero(cabecalho, nome, x, QString::fromUtf8(texto));
        t.style.bold = true;
        t.style.fontSize = 9;
    }

    rep::Band &grupo = pagina.addBand(rep::BandKind::GroupHeader, QStringLiteral("GHCliente"), 20);
    grupo.dataBand = QStringLiteral("MDEntregaFutura");
    // A new group starts when the client id changes from one row to the next. The rows are loaded
    // in the order of saldos, so each client's rows must be adjacent there or the client heading
    // repeats.
    grupo.condition = QStringLiteral("[") + kSaldos + QStringLiteral(".ID_CLIENTE]");
    grupo
        .addText(QStringLiteral("MMGrupoCliente"), 0, 2, 700, 16,
                 QStringLiteral("CLIENTE: [") + kSaldos + QStringLiteral(".ID_CLIENTE] - [") + kSaldos +
                     QStringLiteral(".CLIENTE]"))
        .style.bold = true;

    rep::Band &dados = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MDEntregaFutura"), 18);
    dados.dataSet = kSaldos;
    // Turns "SALDO" into "[frxDBDatasetEntregaFutura.SALDO]". The name must be one of the columns
    // that CarregaRelatorioEntregaFutura declares.
    auto campo = [](const char *nome) {
        return QStringLiteral("[") + kSaldos + QLatin1Char('.') + QLatin1String(nome) + QLatin1Char(']');
    };
    dados.addText(QStringLiteral("MMIdent"), 0, 0, 58, 16, campo("ID_ESTOQUE"));
    dados.addText(QStringLiteral("MMDescricao"), kDesc, 0, kFut - kDesc, 16, campo("DESCRICAO"));
    numero(dados, "MMFutura", kFut, campo("QTD_ENTREGA_FUTURA"));
    numero(dados, "MMEntregue", kEnt, campo("QTD_ENTREGUE"));
    numero(dados, "MMSaldo", kSal, campo("SALDO"));
    numero(dados, "MMEstoque", kEst, campo("QTD_ATUAL"));
    numero(dados, "MMEntregar", kEtg, campo("ENTREGAR"));

    rep::Band &detalhe = pagina.addBand(rep::BandKind::DetailData, QStringLiteral("DDDetalhe"), 16);
    detalhe.dataSet = kDetalhe;
    detalhe.master = QStringLiteral("MDEntregaFutura");
    // Both fields are needed: the detail table holds the movements of all products and clients
    // together, and the same product may be owed to several clients.
    detalhe.masterFields = QStringLiteral("ID_IDENTIFICADOR;ID_CLIENTE");
    detalhe.detailFields = QStringLiteral("ID_IDENTIFICADOR;ID_CLIENTE");
    auto det = [](const char *nome) {
        return QStringLiteral("[") + kDetalhe + QLatin1Char('.') + QLatin1String(nome) + QLatin1Char(']');
    };
    rep::TextObject &nf = detalhe.addText(QStringLiteral("MMNF"), kDesc, 0, 118, 14,
                                          QStringLiteral("Nº NF / Série: ") + det("NF_NUMERO") +
                                              QStringLiteral(" / ") + det("NF_SERIE"));
    // Starts where the invoice text ends, at 50 + 118 = 168, and is 318 - 50 - 118 = 150 wide, so
    // it stops exactly at the first quantity column.
    rep::TextObject &emissao =
        detalhe.addText(QStringLiteral("MMEmissao"), kDesc + 118, 0, kFut - kDesc - 118, 14,
                        QStringLiteral("Data de Emissão: ") + det("DT_EMISSAO"));
    for (rep::TextObject *t : {&nf, &emissao}) {
        t->style.fontSize = 7;
        t->wordWrap = false;
    }
    // Reuses the lefts of the product row, so each movement lines up under the total it belongs
    // to.
    numero(detalhe, "MMDetFutura", kFut, det("QTD_FUTURO"));
    numero(detalhe, "MMDetEntregue", kEnt, det("QTD_ENTREGUE"));

    // Gives the variables a value before any data is loaded, so the expressions in the title can
    // already be resolved.
    relatorio.setVariable(QStringLiteral("nome_cliente"), QString());
    relatorio.setVariable(QStringLiteral("Filtro"), QString());
    relatorio.setVariable(QStringLiteral("bAgruparCliente"), false);
    relatorio.setVariable(QStringLiteral("detalhado"), false);
}

void CarregaRelatorioEntregaFutura(rep::Report &relatorio, const TEntregaFutura &entrega,
                                   const std::vector<TSaldoEntregaFutura> &saldos,
                                   const TOpcoesRelatorioEntregaFutura &opcoes)
{
    // Rows are added by position, so the order of these names must match the values passed to
    // addRow; the detail table below has the same dependency.
    auto linhas = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("ID_ESTOQUE"),
                    QStringLiteral("ID_CLIENTE"), QStringLiteral("CLIENTE"), QStringLiteral("DESCRICAO"),
                    QStringLiteral("QTD_ENTREGA_FUTURA"), QStringLiteral("QTD_ENTREGUE"),
                    QStringLiteral("SALDO"), QStringLiteral("QTD_ATUAL"), QStringLiteral("ENTREGAR")});
    auto detalhe = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("ID_CLIENTE"),
                    QStringLiteral("NF_NUMERO"), QStringLiteral("NF_SERIE"), QStringLiteral("DT_EMISSAO"),
                    QStringLiteral("QTD_FUTURO"), QStringLiteral("QTD_ENTREGUE")});
    for (const TSaldoEntregaFutura &s : saldos) {
        // Quantities go in as formatted text, not as numbers. ENTREGAR is the stock minus the
        // balance: 10 in stock with a balance of 4 prints "6,00", and a stock of 3 with a balance
        // of 5 gives a negative value.
        linhas->addRow({s.id_identificador, s.id_estoque, s.id_cliente, s.cliente, s.descricao,
                        QuantidadeRelatorio(s.qtd_entrega_futura), QuantidadeRelatorio(s.qtd_entregue),
                        QuantidadeRelatorio(s.saldo), QuantidadeRelatorio(s.qtd_atual),
                        QuantidadeRelatorio(s.qtd_atual - s.saldo)});
        // Movements are fetched once per balance row, so a summary report avoids those calls and
        // leaves the detail table empty.
        if (!opcoes.detalhado)
            continue;
        for (const TDetalheEntregaFutura &d : entrega.RecarregaDetalhe(s.id_identificador, s.id_cliente)) {
            // Each movement fills one of the two quantity columns and leaves the other blank. A
            // "Futuro" of 5 prints "5,00" under Ent. Futura; any other tipo goes under Entregue.
            const bool futuro = d.tipo == QLatin1String("Futuro");
            detalhe->addRow({s.id_identificador, s.id_cliente, d.nf_numero, d.nf_serie,
                             d.dt_emissao.toString(QStringLiteral("dd/MM/yyyy")),
                             futuro ? QuantidadeRelatorio(d.qtd_item) : QString(),
                             futuro ? QString() : QuantidadeRelatorio(d.qtd_item)});
        }
    }
    // Both tables are registered even when empty, because the bands refer to them by name.
    relatorio.setDataSet(kSaldos, linhas);
    relatorio.setDataSet(kDetalhe, detalhe);
    // A report without this band is accepted and the option then has no effect on it; the detail
    // band is treated the same way.
    if (rep::Band *b = relatorio.findBand(QStringLiteral("GHCliente")))
        b->visible = opcoes.bAgruparCliente;
    if (rep::Band *b = relatorio.findBand(QStringLiteral("DDDetalhe")))
        b->visible = opcoes.detalhado;
    relatorio.setVariable(QStringLiteral("nome_cliente"), opcoes.nome_cliente);
    relatorio.setVariable(QStringLiteral("Filtro"), opcoes.Filtro);
    relatorio.setVariable(QStringLiteral("bAgruparCliente"), opcoes.bAgruparCliente);
    relatorio.setVariable(QStringLiteral("detalhado"), opcoes.detalhado);
}

} // namespace tavil::backoffice::sale_imports
