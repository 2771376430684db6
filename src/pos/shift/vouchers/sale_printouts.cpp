/*
 * Builds and prints two papers that go with a sale: the gift receipt and the promissory note. Each
 * report is laid out for both roll widths, and its texts refer to fields of "Dados", a one-row
 * set, and of a list set for the items or the instalments. The Prepara functions fill these sets
 * from the sale, the emitter and, for the note, the customer, and attach them before the shared
 * last step picks the page and prepares the report. The Imprime functions then send the prepared
 * report to the station's printer.
 */
#include "pos/shift/vouchers/sale_printouts.h"

#include <QDateTime>

#include "fiscal/danfe/danfe_dados.h"
#include "fiscal/danfe/desenho_layout.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "pos/nfce/receipts/cupom_layouts.h"
#include "pos/nfce/receipts/impressao.h"
#include "pos/sale_data/le_venda.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::pos {

using fiscal::d;
using fiscal::Desenho;
using namespace platform::report;

namespace {

// The one row of the printout's values: every text the layout shows comes from a field, never from the
// layout's own text, so a value is printed as it stands.
const QString kDados = QStringLiteral("Dados");

// Adds a band that starts one line high and can grow. The data set decides how often it prints:
// once for the values' single row, once per row for a list.
Band &banda(ReportPage &p, const QString &nome, const QString &dataSet)
{
    Band &b = p.addBand(BandKind::MasterData, nome, mmToUnits(3.6));
    b.dataSet = dataSet;
    b.stretch = true;
    return b;
}

// Lines one under the other, each in a band of its own over the values' one row, so a line that wraps
// pushes the next one down.
struct Bloco
{
    ReportPage &p;
    // Prefix of the band names; the blocks of a page use different prefixes to keep the names
    // apart.
    QString nome;
    // Text width in millimetres, and the font size.
    double W, fonte;
    // Number of the last band added; it starts at 0, so the first name ends in 1, as in
    // BPresenteCabecalho1.
    int n = 0;
    void linha(const QString &t, bool negrito = false, HAlign a = HAlign::Left)
    {
        Band &b = banda(p, nome + QString::number(++n), kDados);
        // Both stretches matter: this one lets the text grow when it wraps, and the band's own
        // lets the band follow.
        Desenho(b).texto(QString(), 0, 0, W, 3.4, t, fonte, negrito, a).stretch = true;
    }
};

// Margins are zero at top and bottom, so the height comes from the bands alone.
ReportPage &pagina(Report &r, const QString &nome, bool estreito)
{
    ReportPage &p = r.addPage(nome);
    p.topMargin = p.bottomMargin = 0;
    ConfiguraPaginaRolo(p, 0, estreito);
    return p;
}

// The heading shared by both papers. The field names used here have to be among those defined in
// dadosEmitente.
void emitente(Bloco &c)
{
    c.linha(d("Dados.NomeRazao"), true, HAlign::Center);
    c.linha(QStringLiteral("CNPJ: ") + d("Dados.CNPJ") + QStringLiteral(" - IE: ") + d("Dados.IE"), false,
            HAlign::Center);
    c.linha(d("Dados.EndLogradouro") + QStringLiteral(", ") + d("Dados.EndNumero") + QStringLiteral(" - ") +
                d("Dados.EndBairro") + QStringLiteral(" - ") + d("Dados.EndCidade") + QStringLiteral(" - ") +
                d("Dados.EndUF"),
            false, HAlign::Center);
    c.linha(QStringLiteral("Fone: ") + d("Dados.Fone"), false, HAlign::Center);
}

// Creates the values' row with the common fields plus those in `mais`. The row is left current, so
// callers go on setting their own fields in it without another Append.
std::shared_ptr<fiscal::TDanfeDataSet> dadosEmitente(std::vector<fiscal::TCampoDanfe> mais)
{
    auto dados = std::make_shared<fiscal::TDanfeDataSet>(kDados);
    std::vector<fiscal::TCampoDanfe> campos;
    for (const char *c :
         {"NomeRazao", "NomeFantasia", "CNPJ", "IE", "IM", "EndLogradouro", "EndNumero", "EndComplemento",
          "EndBairro", "EndIdCidade", "EndCidade", "EndUF", "EndCEP", "Fone", "Impressao", "nf_numero"})
        campos.push_back({QLatin1String(c)});
    // The extra fields must join before DefineCampos, which is called once with the full list.
    for (auto &c : mais)
        campos.push_back(c);
    dados->DefineCampos(campos);
    dados->Append();
    for (const auto &[c, v] : ValoresEmitente())
        dados->Set(c, v);
    // The moment of printing, not of the sale; the promissory note shows this same value as its
    // issue date.
    dados->Set(QStringLiteral("Impressao"), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    return dados;
}

// Returns the sale's number and, if `total` is given, stores its total there. Without a sale it
// returns an empty string and leaves `total` untouched.
QString numeroDaVenda(const std::optional<TDadosVendaPdv> &venda, platform::Currency *total = nullptr)
{
    if (!venda)
        return QString();
    // The document's total: the header's once it is filled, else what its items add up to.
    if (total)
        *total = venda->totais.totalCabecalho != platform::Currency() ? venda->totais.totalCabecalho
                                                                      : venda->TotalVenda();
    return QString::number(venda->cabecalho.numero);
}

// The station's printer settings, its page, and the report prepared.
std::unique_ptr<Report> prepara(std::unique_ptr<Report> r, platform::db::Connection &conexao,
                                const QString &arquivoEstacao)
{
    // The station file decides both the printer setup and which of the two pages is kept.
    const TImpressao impressao = TImpressao::DaEstacao(&conexao, arquivoEstacao);
    impressao.ConfiguraImpressaoGeral(*r);
    // The 58 mm page whenever the station's roll is 58 mm wide, as for every other receipt.
    MostraSoPagina(*r, impressao.Mini58mm ? QStringLiteral("Page2") : QStringLiteral("Page1"));
    // Has to follow the page choice and the attaching of the data sets, as it renders the report
    // in its current state.
    r->prepare();
    return r;
}

// Expects a report that is already prepared. The settings are read again here for the printer's
// name, and the printer is checked before anything is sent.
void imprime(platform::db::Connection &conexao, const QString &arquivoEstacao, std::unique_ptr<Report> r)
{
    const TImpressao impressao = TImpressao::DaEstacao(&conexao, arquivoEstacao);
    impressao.VerificaImpressoraInstalada(QStringLiteral("o comprovante"));
    fiscal::ImprimeNaSaidaDANFE(r->prepared(), impressao.NomeImpressora, 1);
}

// The receipt lists code and product only, with no price or total. Its bands are added from top to
// bottom: heading, column titles, items, footer.
void paginaPresente(Report &r, const QString &nome, bool estreito)
{
    ReportPage &p = pagina(r, nome, estreito);
    const double W = estreito ? kLarguraImpressa58 : kLarguraImpressa80;
    const double f = estreito ? 6 : 7;
    Bloco c{p, QStringLiteral("BPresenteCabecalho"), W, f};
    emitente(c);
    c.linha(QStringLiteral("COMPROVANTE  DE PRESENTE"), true, HAlign::Center);
    c.linha((estreito ? QStringLiteral("Nº:  ") : QStringLiteral("Número documento:  ")) + d("Dados.nf_numero"));
    c.linha(QStringLiteral("Impressão: ") + d("Dados.Impressao"));
    // Bound to the one-row set, so the column titles print once while the items band below
    // repeats.
    Desenho t(banda(p, QStringLiteral("BPresenteTitulos"), kDados));
    // A quarter for the code and the rest for the product: 12 and 36 mm on the 48 mm page.
    t.texto(QString(), 0, 0, W * 0.25, 3.4, QStringLiteral("Código"), f, true);
    t.texto(QString(), W * 0.25, 0, W * 0.75, 3.4, QStringLiteral("Produto"), f, true);
    Band &itens = banda(p, QStringLiteral("MDItens"), QStringLiteral("Itens"));
    Desenho i(itens);
    i.texto(QString(), 0, 0, W * 0.25, 3.4, d("Itens.Codigo"), f);
    // Only the product may wrap; the code keeps its single line.
    i.texto(QString(), W * 0.25, 0, W * 0.75, 3.4, d("Itens.Produto"), f).stretch = true;
    Bloco r2{p, QStringLiteral("BPresenteRodape"), W, f};
    r2.linha(QStringLiteral("------------------------------------------------------------"), false, HAlign::Center);
    r2.linha(d("Dados.Mensagem"), false, HAlign::Center);
    r2.linha(QStringLiteral("** NÃO É DOCUMENTO FISCAL **"), true, HAlign::Center);
}

// Heading and instalment table are common to both widths. The footers differ, and the wide one
// returns early, so a change of wording has to be made in both.
void paginaPromissoria(Report &r, const QString &nome, bool estreito)
{
    ReportPage &p = pagina(r, nome, estreito);
    const double W = estreito ? kLarguraImpressa58 : kLarguraImpressa80;
    const double f = estreito ? 6 : 7;
    Bloco c{p, QStringLiteral("BPromissoriaCabecalho"), W, f};
    emitente(c);
    c.linha(estreito ? QStringLiteral("**** Nota Promissória******") : QStringLiteral("***** Nota Promissória*****"),
            true, HAlign::Center);
    c.linha((estreito ? QStringLiteral("Data de emissão ") : QStringLiteral("Data de emissão: ")) + d("Dados.Impressao"));
    c.linha(QStringLiteral("Número documento:  ") + d("Dados.nf_numero"));
    // Column edges as fractions of the width, one more than there are columns: each width is the
    // next edge minus its own. At 48 mm this gives 19.2, 16.8 and 12 mm.
    const double cols[] = {0, 0.4, 0.75, 1.0};
    const char *titulos[] = {"Vencimento", "Valor", "Nº Parcela"};
    Desenho t(banda(p, QStringLiteral("BPromissoriaTitulos"), kDados));
    for (int i = 0; i < 3; ++i)
        t.texto(QString(), W * cols[i], 0, W * (cols[i + 1] - cols[i]), 3.4, QString::fromUtf8(titulos[i]), f, true);
    Band &parc = banda(p, QStringLiteral("MDParcelas"), QStringLiteral("Parcelas"));
    Desenho pd(parc);
    // Written out instead of using d() because the amount carries its number format inside the
    // brackets, which goes with a numeric field.
    const char *campos[] = {"[Parcelas.Vencimento]", "[Parcelas.Valor #,##0.00]", "[Parcelas.Numero]"};
    for (int i = 0; i < 3; ++i)
        pd.texto(QString(), W * cols[i], 0, W * (cols[i + 1] - cols[i]), 3.4, QString::fromLatin1(campos[i]), f);
    Bloco r2{p, QStringLiteral("BPromissoriaRodape"), W, f};
    r2.linha(QStringLiteral("Valor total: [Dados.valortotal #,##0.00]"), true);
    if (!estreito) {
        r2.linha(QStringLiteral("Em ") + d("Dados.venc_ult_parc") + QStringLiteral(" pagarei por esta Nota Promissória ao ") +
                 d("Dados.NomeRazao") + QStringLiteral(" - CNPJ ") + d("Dados.CNPJ") +
                 QStringLiteral(" ou a sua ordem, na cidade de ") + d("Dados.EndCidade") + QStringLiteral(" - ") +
                 d("Dados.EndUF") + QStringLiteral(",  a quantia de R$ [Dados.valortotal #,##0.00] em moeda corrente do país."));
        r2.linha(d("Dados.CliNome"));
        r2.linha(QStringLiteral("CPF/CNPJ: ") + d("Dados.CliCPFCNPJ"));
        r2.linha(QStringLiteral("IE/RG: ") + d("Dados.CliIERG"));
        // An empty text still adds a band, which leaves a blank line on the paper.
        r2.linha(QString());
        r2.linha(QStringLiteral("Reconheço e pagarei a dívida aqui representada, nos termos da lei."));
        r2.linha(QString());
        r2.linha(QStringLiteral("Emitente: ") + d("Dados.CliCodigo") + QStringLiteral(" - ") + d("Dados.CliNome") +
                 QStringLiteral(" "));
        r2.linha(QStringLiteral("CPF/CNPJ: ") + d("Dados.CliCPFCNPJ") + QStringLiteral(" RG/IE: ") + d("Dados.CliIERG"));
        r2.linha(QStringLiteral("Endereço: ") + d("Dados.CliEndereco"));
        r2.linha(QStringLiteral("Cel.: ") + d("Dados.CliFone"));
        return;
    }
    r2.linha(QStringLiteral("Em ") + d("Dados.venc_ult_parc") + QStringLiteral(" pagarei por esta Nota Promissoria ao ") +
             d("Dados.NomeRazao") + QStringLiteral(" - CNPJ ") + d("Dados.CNPJ") +
             QStringLiteral(" ou a sua ordem, na cidade de ") + d("Dados.EndCidade") + QStringLiteral(" - ") +
             d("Dados.EndUF") + QStringLiteral(",  a quantidade de R$[Dados.valortotal #,##0.00] em moeda corrente do pais."));
    r2.linha(QStringLiteral("Reconheco e pagarei a divida aqui representada, nos termos da lei."));
    // The narrow page puts all the debtor's data in one text and relies on the stretch to wrap it.
    r2.linha(QStringLiteral("Emitente: ") + d("Dados.CliCodigo") + QStringLiteral(" - ") + d("Dados.CliNome") +
             QStringLiteral("  CPF/CNPJ: ") + d("Dados.CliCPFCNPJ") + QStringLiteral(" RG/IE: ") + d("Dados.CliIERG") +
             QStringLiteral(" Endereço: ") + d("Dados.CliEndereco") + QStringLiteral(" Cel.: ") + d("Dados.CliFone"));
}

} // namespace

// When the sale is not found the receipt is still prepared, with an empty number and no items.
std::unique_ptr<Report> PreparaComprovantePresente(platform::db::Connection &conexao, int idVenda,
                                                   const QString &arquivoEstacao)
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("Comprovante de Presente");
    paginaPresente(*r, QStringLiteral("Page1"), false);
    paginaPresente(*r, QStringLiteral("Page2"), true);
    // Mensagem is the only field this receipt adds to the common ones.
    auto dados = dadosEmitente({{QStringLiteral("Mensagem")}});
    const std::optional<TDadosVendaPdv> venda = LeVenda(conexao, idVenda);
    dados->Set(QStringLiteral("nf_numero"), numeroDaVenda(venda));
    dados->Set(QStringLiteral("Mensagem"), shared::LeParametro(conexao, QStringLiteral("NFCE_PRAZO_PRESENTE")));
    r->setDataSet(kDados, dados);
    auto itens = std::make_shared<fiscal::TDanfeDataSet>(QStringLiteral("Itens"));
    itens->DefineCampos({{QStringLiteral("Codigo")}, {QStringLiteral("Produto")}});
    // The conditional yields a vector of its own, empty without a sale, and the range-for keeps it
    // alive during the loop.
    for (const TItemVendaPdv &item : venda ? venda->itens : std::vector<TItemVendaPdv>()) {
        itens->Append();
        // Padded with zeros to six digits: 42 becomes 000042, and a longer identifier is not cut.
        itens->Set(QStringLiteral("Codigo"),
                   QStringLiteral("%1").arg(item.idIdentificador, 6, 10, QLatin1Char('0')));
        itens->Set(QStringLiteral("Produto"), item.fiscal.produto);
    }
    r->setDataSet(QStringLiteral("Itens"), itens);
    return prepara(std::move(r), conexao, arquivoEstacao);
}

// Joins three sources: the sale for number and total, `parcelas` for the table and the customer
// view for the debtor's data.
std::unique_ptr<Report> PreparaNotaPromissoria(platform::db::Connection &conexao, int idVenda, int idCliente,
                                               const TParcelasAbertas &parcelas,
                                               const QString &arquivoEstacao)
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("Nota Promissória");
    paginaPromissoria(*r, QStringLiteral("Page1"), false);
    paginaPromissoria(*r, QStringLiteral("Page2"), true);
    std::vector<fiscal::TCampoDanfe> mais;
    for (const char *c : {"venc_ult_parc", "CliNome", "CliCPFCNPJ", "CliIERG", "CliCodigo", "CliEndereco", "CliFone"})
        mais.push_back({QLatin1String(c)});
    // Declared as Float because the layout formats it with #,##0.00; the remaining extra fields
    // are plain text.
    mais.push_back({QStringLiteral("valortotal"), fiscal::TTipoCampoDanfe::Float});
    auto dados = dadosEmitente(mais);
    platform::Currency total;
    // Fills `total` as well, so it must run before valortotal is set. If the sale is missing,
    // `total` keeps its initial value.
    dados->Set(QStringLiteral("nf_numero"), numeroDaVenda(LeVenda(conexao, idVenda), &total));
    dados->Set(QStringLiteral("valortotal"), total.toDouble());
    auto lista = std::make_shared<fiscal::TDanfeDataSet>(QStringLiteral("Parcelas"));
    lista->DefineCampos({{QStringLiteral("Vencimento")},
                         {QStringLiteral("Valor"), fiscal::TTipoCampoDanfe::Float},
                         {QStringLiteral("Numero")}});
    QDate ultimo;
    for (const TParcelaAberta &p : parcelas) {
        // Ends up as the due date of the last entry, not the latest date found, so `parcelas` has
        // to come in due-date order for the text to name the final one.
        ultimo = p.vencimento;
        lista->Append();
        lista->Set(QStringLiteral("Vencimento"), ultimo.toString(QStringLiteral("dd/MM/yyyy")));
        lista->Set(QStringLiteral("Valor"), p.valor.toDouble());
        lista->Set(QStringLiteral("Numero"), p.numero);
    }
    // With no instalments the date is invalid and the field becomes an empty string.
    dados->Set(QStringLiteral("venc_ult_parc"), ultimo.toString(QStringLiteral("dd/MM/yyyy")));
    platform::db::Query q(conexao,
                          QStringLiteral("select NOME, END_LOGRAD, END_BAIRRO, END_NUMERO, END_COMPLE, DDD_CELUL, "
                                         "FONE_CELUL, CPF, CNPJ, IDENTIDADE, INSC_ESTAD from V_CLIENTES where "
                                         "ID_CLIENTE = :prId_cliente"));
    q.param(QStringLiteral("prId_cliente")).setInteger(idCliente);
    q.open();
    // Without a customer row the debtor's fields are left unset and the note is prepared all the
    // same.
    if (!q.eof()) {
        // Both helpers read the query's current row, so they are of use only inside this block.
        const auto t = [&q](const char *c) { return q.field(QLatin1String(c)).asString().trimmed(); };
        const auto nulo = [&q](const char *c) { return q.field(QLatin1String(c)).isNull(); };
        dados->Set(QStringLiteral("CliNome"), t("NOME"));
        dados->Set(QStringLiteral("CliEndereco"), QStringList{t("END_LOGRAD"), t("END_BAIRRO"), t("END_NUMERO"),
                                                              t("END_COMPLE")}
                                                      .join(QStringLiteral(", ")));
        // The area code goes in parentheses directly before the number, with no space.
        dados->Set(QStringLiteral("CliFone"), QStringLiteral("(") + t("DDD_CELUL") + QStringLiteral(")") + t("FONE_CELUL"));
        // The choice rests on null, not on empty text: a person's CPF is used unless the column is
        // null, and then the CNPJ. The next line picks the identity document in the same way.
        dados->Set(QStringLiteral("CliCPFCNPJ"), nulo("CPF") ? t("CNPJ") : t("CPF"));
        dados->Set(QStringLiteral("CliIERG"), nulo("IDENTIDADE") ? t("INSC_ESTAD") : t("IDENTIDADE"));
        dados->Set(QStringLiteral("CliCodigo"), QString::number(idCliente));
    }
    // Both sets are attached before prepara, which renders the report from them.
    r->setDataSet(kDados, dados);
    r->setDataSet(QStringLiteral("Parcelas"), lista);
    return prepara(std::move(r), conexao, arquivoEstacao);
}

void ImprimeComprovantePresente(platform::db::Connection &conexao, int idVenda, const QString &arquivoEstacao)
{
    // The receipt is fully prepared before the printer is looked at. No exception is caught here,
    // so a failure in either step reaches the caller.
    imprime(conexao, arquivoEstacao, PreparaComprovantePresente(conexao, idVenda, arquivoEstacao));
}

void ImprimeNotaPromissoria(platform::db::Connection &conexao, int idVenda, int idCliente,
                            const TParcelasAbertas &parcelas, const QString &arquivoEstacao)
{
    // Same sequence as the gift receipt, and errors pass to the caller in the same way.
    imprime(conexao, arquivoEstacao, PreparaNotaPromissoria(conexao, idVenda, idCliente, parcelas, arquivoEstacao));
}

} // namespace tavil::pos
