/*
 * Prepares and prints the exchange voucher of a sale, and keeps the marks that say which items go
 * on it. The items, from a dataset or from the open sale, are copied into CDSItens, where the
 * cashier's marks are changed; from there they go back to the open sale or, for a recorded one, to
 * the database. Printing reads the sale again, refuses it after the last exchange day, fills a
 * report layout and sends it to the printer or to a preview. The grouping parameter must stay the
 * same between filling and writing back, because it decides whether a mark belongs to an
 * identifier or to an item number.
 */
#include "pos/sale/closing/exchange_voucher.h"

#include <QImage>

#include "fiscal/danfe/desenho_layout.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "pos/nfce/receipts/consulta_cupom.h"
#include "pos/nfce/receipts/cupom_dados.h"
#include "pos/nfce/receipts/cupom_layouts.h"
#include "pos/nfce/receipts/impressao.h"
#include "pos/sale_data/grava_comprovante_troca_venda.h"
#include "pos/sale_data/itens_venda_aberta.h"
#include "pos/sale_data/le_venda.h"
#include "pos/station/cfe_dados.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos::fechamento {

using namespace platform::report;
using fiscal::Desenho;

namespace {

const QString kId = QStringLiteral("ID_IDENTIFICADOR");
const QString kProduto = QStringLiteral("PRODUTO");
const QString kChecado = QStringLiteral("CHECADO");
const QString kNumItem = QStringLiteral("NUM_ITEM");

// Text that is not a whole number, an empty parameter included, gives the default instead of 0.
int inteiro(const QString &texto, int padrao)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

// Builds one page of the layout for the wide or the narrow roll. Positions are in millimetres and
// widths are fractions of the printable width, so both rolls share the same code and differ in
// font size, logo name and dash count.
void paginaTroca(Report &r, const QString &nome, bool estreito)
{
    ReportPage &p = r.addPage(nome);
    p.topMargin = p.bottomMargin = 0;
    ConfiguraPaginaRolo(p, 0, estreito);
    const double W = estreito ? kLarguraImpressa58 : kLarguraImpressa80;
    const double f = estreito ? 6.5 : 8;
    Band &h = p.addBand(BandKind::PageHeader, QStringLiteral("HLogo"), mmToUnits(16));
    PictureObject &logo = Desenho(h).logo(W / 2 - 15, 0.5, 30, 15);
    logo.name = estreito ? QStringLiteral("imglogo2") : QStringLiteral("imgLogo");
    // The picture is bound to no data field; Imprime_comprovante_Troca supplies the image through
    // AplicaLogoCupom.
    logo.dataField.clear();
    Band &m = p.addBand(BandKind::MasterData, QStringLiteral("MDCabecalho"), mmToUnits(3.4));
    m.dataSet = QStringLiteral("Emitente");
    m.stretch = true;
    Desenho de(m);
    double y = 0;
    // Each call writes one line at `y` and moves `y` down by the line's height plus a gap: at size
    // 8 that is 3.6 + 0.3 = 3.9 mm. The calls must therefore stay in printing order.
    const auto linha = [&](const QString &t, bool negrito, HAlign a, double tamanho) {
        TextObject &o = de.texto(QString(), 0, y, W, tamanho * 0.45, t, tamanho, negrito, a);
        o.stretch = true;
        y += tamanho * 0.45 + 0.3;
    };
    linha(QStringLiteral("[NomeRazao]"), true, HAlign::Center, f);
    linha(QStringLiteral("CNPJ: [CNPJ] - IE: [IE]"), false, HAlign::Center, f);
    linha(QStringLiteral("[EndLogradouro], [EndNumero] - [EndBairro] - [EndCidade] - [EndUF]"), false,
          HAlign::Center, f);
    linha(QStringLiteral("Fone: [Fone]"), false, HAlign::Center, f);
    y += 1;
    linha(QStringLiteral("COMPROVANTE  DE TROCA"), true, HAlign::Center, f + 1);
    linha(QStringLiteral("Impressão: [Impressao]"), false, HAlign::Left, f);
    linha(QStringLiteral("Número documento:  [nf_numero]"), false, HAlign::Left, f);
    linha(QStringLiteral("Data Venda:  [DataVenda]"), false, HAlign::Left, f);
    linha(QStringLiteral("Vendedor:  [Vendedor]"), false, HAlign::Left, f);
    y += 1;
    linha(QStringLiteral("Troca até o dia [DataTroca]"), true, HAlign::Center, f + 3);
    // The height can only be set now, when `y` has passed the last line.
    m.height = mmToUnits(y + 1);
    Band &cab = p.addBand(BandKind::Header, QStringLiteral("HItens"), mmToUnits(7));
    // Heading and footer are tied to the item band by its name, so renaming MDItens means changing
    // both references too.
    cab.dataBand = QStringLiteral("MDItens");
    Desenho dc(cab);
    dc.texto(QString(), 0, 0, W * 0.25, 3.4, QStringLiteral("Código"), f, true);
    dc.texto(QString(), W * 0.25, 0, W * 0.75, 3.4, QStringLiteral("Produto"), f, true);
    dc.texto(QString(), 0, 3.4, W, 3.4, QStringLiteral("-").repeated(estreito ? 40 : 60), f);
    Band &itens = p.addBand(BandKind::MasterData, QStringLiteral("MDItens"), mmToUnits(3.8));
    itens.dataSet = QStringLiteral("frxDBItensTroca");
    itens.stretch = true;
    Desenho di(itens);
    di.texto(QStringLiteral("MemoCodigo"), 0, 0, W * 0.25, 3.4, QStringLiteral("[frxDBItensTroca.CODIGO]"), f);
    di.texto(QStringLiteral("MemoProduto"), W * 0.25, 0, W * 0.75, 3.4,
             QStringLiteral("[frxDBItensTroca.PRODUTO]"), f)
        .stretch = true;
    Band &rod = p.addBand(BandKind::Footer, QStringLiteral("FItens"), mmToUnits(8));
    rod.dataBand = QStringLiteral("MDItens");
    Desenho(rod).texto(QString(), 0, 2, W, 3.4, QStringLiteral("** NÃO É DOCUMENTO FISCAL **"), f, true,
                       HAlign::Center);
}

} // namespace

// Both pages are always built, and the printing code shows only the one for its roll. The
// variables are declared empty here so that the texts in square brackets have a name to refer to
// before the values are set.
std::unique_ptr<Report> LayoutComprovanteTroca()
{
    auto r = std::make_unique<Report>();
    r->name = QStringLiteral("Comprovante de Troca");
    for (const char *v : {"NomeRazao", "CNPJ", "IE", "EndLogradouro", "EndNumero", "EndBairro", "EndCidade", "EndUF",
                          "Fone", "Impressao", "nf_numero", "DataVenda", "Vendedor", "DataTroca"})
        r->setVariable(QString::fromLatin1(v), QString());
    paginaTroca(*r, QStringLiteral("Page1"), false);
    paginaTroca(*r, QStringLiteral("Page2"), true);
    return r;
}

// Creates the empty item dataset, ordered by item number, and reads the voucher's parameters. The
// yes/no ones are on only with exactly "S"; the type falls back to 0, one voucher for all items,
// and the exchange period to 15 days.
TComprovanteTroca::TComprovanteTroca(platform::db::Connection &conexao) : m_conexao(conexao)
{
    CDSItens.addField(kId, platform::ftInteger);
    CDSItens.addField(kProduto, platform::ftString, 40);
    CDSItens.addField(kChecado, platform::ftString, 1);
    CDSItens.addField(kNumItem, platform::ftSmallint);
    CDSItens.createDataSet();
    CDSItens.setIndexFieldNames(kNumItem);
    const auto p = [&](const QString &chave) { return shared::LeParametro(conexao, chave).trimmed(); };
    FbComp_Troca = p(PARAM_Imp_ValeTroca()) == QStringLiteral("S");
    FiTipoComp_Troca = inteiro(p(PARAM_TipoImp_ValeTroca()), 0);
    FiDias_Troca = inteiro(p(PARAM_Dias_ValeTroca()), 15);
    FbSolicitar_Itens = p(PARAM_Itens_ValeTroca()) == QStringLiteral("S");
    FbAgrupar_Itens = p(PARAM_Agrupar_ValeTroca()) == QStringLiteral("S");
}

// Reads the items from a dataset whose field names are given by the sCampo members. A missing
// dataset is a programming error and throws, while an empty one leaves CDSItens as it was.
void TComprovanteTroca::Mapear_ItensDoc(ClientDataSet *fonte)
{
    if (!fonte)
        throw std::runtime_error("Property DataSetItens não foi definido.");
    if (fonte->isEmpty())
        return;
    // Reading moves the source's cursor, so its position is noted first and put back afterwards.
    // Record numbers start at 1.
    const int recNo = fonte->recNo();
    std::vector<TItemDoc> itens;
    for (int i = 1; i <= fonte->recordCount(); ++i) {
        fonte->setRecNo(i);
        const platform::dataset::Field &marca = fonte->fieldByName(sCampoChecado);
        itens.push_back({fonte->fieldByName(sCampoID).value(), fonte->fieldByName(sCampoDescricao).asString(),
                         fonte->fieldByName(sCampoNumItem).value(),
                         marca.isNull() ? QString() : marca.asString()});
    }
    if (recNo > 0)
        fonte->setRecNo(recNo);
    mapeia(itens);
}

// The open sale's lines carry the mark as a boolean, turned here into the "S" and "N" that mapeia
// expects. An empty sale leaves CDSItens untouched.
void TComprovanteTroca::Mapear_ItensDoc(const TItensVendaAberta &fonte)
{
    if (fonte.vazia())
        return;
    std::vector<TItemDoc> itens;
    for (const TItemVendaPdv &l : fonte.linhas)
        itens.push_back({l.idIdentificador, l.aberto.descricao, l.numero,
                         l.comprovanteTroca ? QStringLiteral("S") : QStringLiteral("N")});
    mapeia(itens);
}

void TComprovanteTroca::mapeia(const std::vector<TItemDoc> &itens)
{
    // Printing leaves its filter on the marked items switched on. It has to go before the rows are
    // deleted, or the hidden ones would survive into the new list.
    CDSItens.setFiltered(false);
    CDSItens.first();
    while (!CDSItens.isEmpty())
        CDSItens.deleteRecord();
    QString tomados = QStringLiteral(";");
    bool todos = true, nenhum = true;
    for (const TItemDoc &i : itens) {
        const QString codigo = i.id.toString();
        if (FbAgrupar_Itens) {
            // The separators on both sides keep one code from matching inside another: with ";12;"
            // taken, ";1;" is not found. When grouping, the first line of an identifier gives the
            // description, number and mark, and later ones are skipped.
            if (tomados.contains(QStringLiteral(";") + codigo + QStringLiteral(";")))
                continue;
            tomados += codigo + QStringLiteral(";");
        }
        // An item that brings no mark counts as not marked.
        const QString checado = i.checado.isEmpty() ? QStringLiteral("N") : i.checado;
        CDSItens.append();
        CDSItens.fieldByName(kId).setValue(i.id);
        CDSItens.fieldByName(kProduto).setAsString(i.descricao.left(40));
        CDSItens.fieldByName(kNumItem).setValue(i.numero);
        CDSItens.fieldByName(kChecado).setAsString(checado);
        CDSItens.post();
        todos = todos && checado == QStringLiteral("S");
        nenhum = nenhum && checado != QStringLiteral("S");
    }
    // The marks as filled are the ones a later store compares with.
    CDSItens.mergeChangeLog();
    CDSItens.first();
    // Three states, as for a tri-state check box: 1 with all rows marked, 0 with none, −1 with
    // some.
    todosMarcados = todos ? 1 : nenhum ? 0 : -1;
}

// Reads the rows by index, so the cursor of the dataset stays where it is.
bool TComprovanteTroca::TemItem_Marcado() const
{
    const int c = CDSItens.fieldByName(kChecado).index();
    for (int i = 0; i < CDSItens.recordCount(); ++i)
        if (CDSItens.valueAt(i, c).toString() == QStringLiteral("S"))
            return true;
    return false;
}

// Finds the mark by the key the rows were filled with: the identifier when grouped, otherwise the
// item number. An empty answer means that no row has this key.
QString TComprovanteTroca::marcaDe(const QString &chave) const
{
    const int coluna = CDSItens.fieldByName(FbAgrupar_Itens ? kId : kNumItem).index();
    const int cMarca = CDSItens.fieldByName(kChecado).index();
    for (int r = 0; r < CDSItens.recordCount(); ++r)
        if (CDSItens.valueAt(r, coluna).toString() == chave)
            return CDSItens.valueAt(r, cMarca).toString();
    return {};
}

// Copies the marks back to the sale's lines. When grouped, one row answers for each line with its
// identifier. A line without a row keeps its mark, and bForcar_Checado marks all lines without
// looking at the rows.
void TComprovanteTroca::Atualizar_ItensVenda(TItensVendaAberta &itens, bool bForcar_Checado) const
{
    for (TItemVendaPdv &l : itens.linhas) {
        const QString marca = bForcar_Checado
                                  ? QStringLiteral("S")
                                  : marcaDe(QString::number(FbAgrupar_Itens ? l.idIdentificador : l.numero));
        if (!marca.isEmpty())
            l.comprovanteTroca = marca == QStringLiteral("S");
    }
}

// Stores the marks of a recorded sale and answers whether any was written. The writes share one
// transaction, so the marks are stored together or not at all.
bool TComprovanteTroca::Atualizar_BaseItensDoc(int idNFVenda)
{
    const int cId = CDSItens.fieldByName(kId).index();
    const int cNum = CDSItens.fieldByName(kNumItem).index();
    const int cMarca = CDSItens.fieldByName(kChecado).index();
    platform::db::Transaction t(m_conexao);
    bool gravou = false;
    for (int r = 0; r < CDSItens.recordCount(); ++r) {
        const QString marca = CDSItens.valueAt(r, cMarca).toString();
        // Old values are those of the last mergeChangeLog, so a mark switched on and off again
        // counts as unchanged and is not written.
        if (marca == CDSItens.oldValueAt(r, cMarca).toString())
            continue;
        GravaMarcaComprovanteTroca(t, idNFVenda, FbAgrupar_Itens,
                                   CDSItens.valueAt(r, FbAgrupar_Itens ? cId : cNum).toInt(), marca);
        gravou = true;
    }
    t.commit();
    // The new baseline is set only after the commit. If a write throws before that, the rows still
    // count as changed and the next call tries them again.
    if (gravou)
        CDSItens.mergeChangeLog();
    return gravou;
}

void TComprovanteTroca::MarcaTodos(bool marcar)
{
    const int recNo = CDSItens.recNo();
    for (int i = 1; i <= CDSItens.recordCount(); ++i) {
        // The index is on NUM_ITEM, so posting a new CHECADO does not reorder the rows while the
        // loop goes by record number.
        CDSItens.setRecNo(i);
        CDSItens.edit();
        CDSItens.fieldByName(kChecado).setAsString(marcar ? QStringLiteral("S") : QStringLiteral("N"));
        CDSItens.post();
    }
    if (recNo > 0)
        CDSItens.setRecNo(recNo);
}

void TComprovanteTroca::AlternaMarca()
{
    if (CDSItens.isEmpty())
        return;
    const bool marcado = CDSItens.fieldByName(kChecado).asString() == QStringLiteral("S");
    CDSItens.edit();
    CDSItens.fieldByName(kChecado).setAsString(marcado ? QStringLiteral("N") : QStringLiteral("S"));
    CDSItens.post();
}

// The day of the sale is not counted: with 15 days, a sale on the 1st can be exchanged up to the
// 16th.
QDate TComprovanteTroca::UltimoDiaTroca(const QDate &dtVenda) const
{
    return dtVenda.addDays(FiDias_Troca);
}

// The last day itself is still accepted. On a refusal the message is shown here, so a caller has
// only to stop.
bool TComprovanteTroca::Passou_DataTroca(const QDate &dtVenda) const
{
    if (agora().date() <= UltimoDiaTroca(dtVenda))
        return false;
    shared::MostraMensagem(QStringLiteral("O Comprovante não pode ser impresso.\r\nA data atual é maior que a "
                                          "permitida para troca.\r\n"),
                           platform::MessageKind::Information);
    return true;
}

// Each check that refuses returns before anything is printed. The list of vouchers is emptied
// first, so that after a refusal it does not show those of an earlier sale.
void TComprovanteTroca::Imprime_comprovante_Troca(int iIDNFVenda)
{
    ultimosComprovantes.clear();
    if (FbSolicitar_Itens) {
        // When the cashier chooses the items, the filter narrows CDSItens to the marked ones, so
        // the test for an empty dataset below also catches the case of rows with no mark.
        CDSItens.setFilter([](const platform::dataset::RecordView &r) {
            return r.value(QStringLiteral("CHECADO")).toString() == QStringLiteral("S");
        });
        CDSItens.setFiltered(true);
    }
    if (CDSItens.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Nenhum item selecionado para imprimir o Comprovante de Troca."),
                               platform::MessageKind::Information);
        return;
    }
    const QString ini = arquivoIni.isEmpty() ? TCFeDados::sArquivoIni : arquivoIni;
    const TChavesImpressao chaves = TChavesImpressao::Le(ini);
    platform::IniFile estacao(ini);
    // With DIAGNOSTICO = S in the NFCE section the vouchers are shown on the screen instead of
    // printed.
    const bool diagnostico = !ini.isEmpty() &&
                             estacao.ReadString(QStringLiteral("NFCE"), QStringLiteral("DIAGNOSTICO")).trimmed() ==
                                 QStringLiteral("S");
    const std::optional<TDadosVendaPdv> venda = LeVenda(m_conexao, iIDNFVenda);
    if (!venda)
        return;
    const QDate dataVenda = venda->cabecalho.emissao;
    const QString numero = QString::number(venda->cabecalho.numero);
    const QString vendedor = venda->vendedor ? venda->vendedor->nome : QString();
    // The state before printing is kept, so that the sale is marked at the end only if it was not
    // marked yet.
    const bool marcada = venda->comprovanteTrocaImpresso;
    if (Passou_DataTroca(dataVenda))
        return;
    TImpressao impressao(&m_conexao, chaves.MargemEsquerda, false, chaves.Impressora);
    impressao.Mini58mm = chaves.Mini58mm;
    impressao.VerificaImpressoraInstalada(QStringLiteral("o comprovante de troca"));
    const QVariantMap emitente = LinhaCupom(m_conexao, QStringLiteral("select * from V_EMITENTE"));
    const auto campo = [&emitente](const char *n) { return emitente.value(QString::fromLatin1(n)).toString().trimmed(); };
    // Missing or unreadable image bytes give a null image, which later hides the logo band.
    const QImage logo = QImage::fromData(emitente.value(QStringLiteral("LOGO")).toByteArray());

    // Produces one voucher from the rows given. Each call builds a new report, since the finished
    // ones are kept in ultimosComprovantes, and data sets and variables must all be in place
    // before prepare() lays out the pages.
    const auto prepara = [&](std::shared_ptr<TableReportData> itens) {
        std::shared_ptr<Report> r = LayoutComprovanteTroca();
        impressao.ConfiguraImpressaoGeral(*r);
        MostraSoPagina(*r, chaves.Mini58mm ? QStringLiteral("Page2") : QStringLiteral("Page1"));
        AplicaLogoCupom(*r, logo);
        // Without a logo the whole band is hidden, so the voucher does not begin with 16 mm of
        // blank paper.
        for (const auto &p : r->pages)
            if (Band *b = p->findBand(QStringLiteral("HLogo")))
                b->visible = !logo.isNull();
        // The sender's band is a data band and prints once for each row of its data set. This
        // table with a single row makes it appear once; its value is not used, as the texts come
        // from variables.
        auto um = std::make_shared<TableReportData>(QStringList{QStringLiteral("UM")});
        um->addRow({1});
        r->setDataSet(QStringLiteral("Emitente"), um);
        r->setDataSet(QStringLiteral("frxDBItensTroca"), itens);
        r->setVariable(QStringLiteral("NomeRazao"), campo("NOME"));
        r->setVariable(QStringLiteral("CNPJ"), FormataCNPJ(campo("CNPJ")));
        r->setVariable(QStringLiteral("IE"), campo("INSC_ESTAD"));
        r->setVariable(QStringLiteral("EndLogradouro"), campo("END_LOGRAD"));
        r->setVariable(QStringLiteral("EndNumero"), campo("END_NUMERO"));
        r->setVariable(QStringLiteral("EndBairro"), campo("END_BAIRRO"));
        r->setVariable(QStringLiteral("EndCidade"), campo("CIDADE"));
        r->setVariable(QStringLiteral("EndUF"), campo("UF"));
        r->setVariable(QStringLiteral("Fone"), (campo("DDD_COMER") + QStringLiteral(" ") + campo("FONE_COMER")).trimmed());
        r->setVariable(QStringLiteral("Impressao"), agora().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
        r->setVariable(QStringLiteral("nf_numero"), numero);
        r->setVariable(QStringLiteral("DataVenda"), dataVenda.toString(QStringLiteral("dd/MM/yyyy")));
        r->setVariable(QStringLiteral("Vendedor"), vendedor);
        r->setVariable(QStringLiteral("DataTroca"), UltimoDiaTroca(dataVenda).toString(QStringLiteral("dd/MM/yyyy")));
        r->prepare();
        if (diagnostico)
            fiscal::VisualizaNaSaidaDANFE(r->prepared(), r->name);
        else
            fiscal::ImprimeNaSaidaDANFE(r->prepared(), impressao.NomeImpressora, 1);
        // Reached only when the output call has returned, so a voucher that failed with an
        // exception is not in the list.
        ultimosComprovantes.push_back(r);
    };
    const QStringList campos = {kId, QStringLiteral("CODIGO"), kProduto};
    const auto linha = [&](int i) {
        const int id = CDSItens.valueAt(i, CDSItens.fieldByName(kId).index()).toInt();
        // The code is the identifier filled with zeros to six digits: 42 becomes "000042", and a
        // longer one such as 1234567 stays whole.
        return QVariantList{id, QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')),
                            CDSItens.valueAt(i, CDSItens.fieldByName(kProduto).index())};
    };
    // Any type other than 0 prints a separate voucher for each row, so that each item can be
    // exchanged by itself; type 0 lists all rows on one.
    if (FiTipoComp_Troca != 0) {
        for (int i = 0; i < CDSItens.recordCount(); ++i) {
            auto um = std::make_shared<TableReportData>(campos);
            um->addRow(linha(i));
            prepara(um);
        }
    } else {
        auto todos = std::make_shared<TableReportData>(campos);
        for (int i = 0; i < CDSItens.recordCount(); ++i)
            todos->addRow(linha(i));
        prepara(todos);
    }
    // The mark comes last, so an exception while printing leaves the sale unmarked. It is set
    // after a preview as well.
    if (!marcada)
        MarcaComprovanteTrocaImpresso(m_conexao, iIDNFVenda);
}

} // namespace tavil::pos::fechamento
