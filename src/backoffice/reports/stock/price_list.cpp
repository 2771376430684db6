/*
 * Builds a product price list in one of two forms: prices for up to three payment terms, with
 * optional photos, or stock and wholesale figures. Options are checked and normalised first, then
 * the loader queries the products in batches, computes the term prices and sorts everything in
 * memory. The layout function creates bands and texts under fixed names, and the configuring
 * function finds them by those names to attach data, hide unused terms and set number masks. So
 * layout comes before configuration, and both must be given the same choice of form. The days and
 * surcharges can also be saved as parameters and read back.
 */
#include "backoffice/reports/stock/price_list.h"

#include <algorithm>

#include <QImage>

#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/core/currency.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {

// The dataset names are used by the layout, by the bracketed expressions and by the configuration,
// and must agree in all of them.
const QString kDados = QStringLiteral("frxDBDSLista");
const QString kFotos = QStringLiteral("frxDBDSFotos");
// Height of a photo in the six-column layout, and the side of the square used when a photo cannot
// be decoded.
constexpr double kAlturaFoto = 100;

// Turns the array index into a key numbered from 1: index 0 gives LISTA_DIA1. Saving and reading
// both go through it, so the keys cannot drift apart.
QString chaveDia(int i)
{
    return QStringLiteral("LISTA_DIA%1").arg(i + 1);
}

QString chaveAcrescimo(int i)
{
    return QStringLiteral("LISTA_ACRESC%1").arg(i + 1);
}

// Reports no error for text that does not parse; NormalizaAcrescimos is the step that rejects it,
// so it belongs before the load.
platform::Currency percentual(const QString &texto)
{
    platform::Currency c;
    platform::Currency::tryParse(texto.trimmed(), &c);
    return c;
}

} // namespace

// An empty result means the options can be used. Days are needed only for the list by terms, and
// one filled day is enough. They are not checked as numbers, since they serve only as title text.
QString ValidaListaPrecos(const TOpcoesListaPrecos &o)
{
    if (o.prazos &&
        std::all_of(o.dias.begin(), o.dias.end(), [](const QString &d) { return d.trimmed().isEmpty(); }))
        return QStringLiteral("Informe um dos dias para gerar o relatório.");
    return {};
}

// Changes the options in place and stops at the first bad entry: "5", "", "x" become "5", "0",
// "x", and the message quotes "x". Entries after the bad one are left as they were.
QString NormalizaAcrescimos(TOpcoesListaPrecos &o)
{
    for (QString &a : o.acrescimos) {
        if (a.trimmed().isEmpty())
            a = QStringLiteral("0");
        platform::Currency c;
        if (!platform::Currency::tryParse(a.trimmed(), &c))
            return QStringLiteral("'%1' não é um percentual de acréscimo válido.").arg(a);
    }
    return {};
}

// Stores the texts as they stand, without trimming, so a blank entry is passed on blank.
// LeParametrosLista reads the same six keys.
void GravaParametrosLista(platform::db::Connection &conexao, const TOpcoesListaPrecos &o)
{
    for (int i = 0; i < 3; ++i) {
        shared::GravaParametro(conexao, chaveDia(i), o.dias[std::size_t(i)],
                               QStringLiteral("Dia %1 para gerar relatório lista de preços").arg(i + 1));
        shared::GravaParametro(
            conexao, chaveAcrescimo(i), o.acrescimos[std::size_t(i)],
            QStringLiteral("Acréscimo %1 para gerar relatório lista de preços").arg(i + 1));
    }
}

// Only the days and surcharges are filled; the other options keep their defaults for the caller to
// set.
TOpcoesListaPrecos LeParametrosLista(platform::db::Connection &conexao)
{
    TOpcoesListaPrecos o;
    for (int i = 0; i < 3; ++i) {
        o.dias[std::size_t(i)] = shared::LeParametro(conexao, chaveDia(i));
        o.acrescimos[std::size_t(i)] = shared::LeParametro(conexao, chaveAcrescimo(i));
    }
    return o;
}

TListaPrecos CarregaListaPrecos(platform::db::Connection &conexao, const TOpcoesListaPrecos &o)
{
    TListaPrecos lista;
    // Rows are filled by position further down, so this order of twelve fields must match the
    // order in which the loop appends values.
    lista.linhas = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("DESCRICAO"), QStringLiteral("PRC_VENDA"),
        QStringLiteral("PRC_CUSTO"), QStringLiteral("PRC_1"), QStringLiteral("PRC_2"),
        QStringLiteral("PRC_3"), QStringLiteral("QTD_ATUAL"), QStringLiteral("QTD_ATACADO"),
        QStringLiteral("PRC_ATACADO"), QStringLiteral("GRUPO"), QStringLiteral("POSSUI_FOTO")});
    lista.fotos = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID"), QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("FOTO")});
    // The stock form has no photo band, so the photo option counts only for the list by terms.
    const bool fotos = o.prazos && o.fotos;
    // The text ends in "and" because it is placed right before the id condition; the empty case
    // leaves that condition alone after WHERE.
    const QString status = o.status == TStatusListaPrecos::Ativos ? QStringLiteral("te.status = 'A' and ")
                           : o.status == TStatusListaPrecos::Inativos
                               ? QStringLiteral("te.status <> 'A' and ")
                               : QString();
    // Keeps the sort keys beside the finished row, so sorting does not need to unpack the variant
    // list.
    struct Linha
    {
        QVariantList valores;
        int id;
        QString descricao, grupo;
    };
    std::vector<Linha> linhas;
    // Sorts a copy, as the options are const. This only decides which ids share a batch; the
    // printed order is set by the sort after the loop.
    QList<int> ids = o.ids;
    std::sort(ids.begin(), ids.end());
    // Each batch runs one product statement, plus one for photos when they are wanted, and the two
    // counters record how many. Rows from all batches gather in one vector because an ORDER BY
    // would sort only within its own batch.
    for (const QList<int> &lote : LotesIdentificadores(ids)) {
        ++lista.lotes;
        // the ids are the integers of the browse's rows
        if (fotos) {
            ++lista.lotesFotos;
            // Within a batch, photos come by principal descending, then by id. Each row carries
            // the product id, which the photo band uses to find its master row.
            platform::db::Query f(conexao, QStringLiteral("select foto.id, foto.id_identificador, "
                                                          "foto.foto, foto.principal from TB_EST_FOTO foto "
                                                          "where foto.id_identificador in(%1) order by "
                                                          "foto.principal desc, foto.id")
                                               .arg(ListaInteiros(lote)));
            for (f.open(); !f.eof(); f.next())
                lista.fotos->addRow({f.field(0).asInteger(), f.field(1).asInteger(), f.field(2).asBytes()});
        }
        // The left joins keep a product that has no stock row or no group, with quantity 0 and
        // 'SEM GRUPO'. Fields are read by position below, from 0 for the id to 8 for the photo
        // flag, so a column inserted in the middle shifts those reads.
        platform::db::Query q(
            conexao,
            QStringLiteral(
                "select tei.id_identificador, te.descricao, te.prc_venda, te.prc_custo, "
                "coalesce(te.PRC_ATACADO, 0) as PRC_ATACADO, coalesce(te.QTD_ATACADO, 0) as QTD_ATACADO, "
                "coalesce(tep.QTD_ATUAL, 0) as QTD_ATUAL, coalesce(teg.descricao, 'SEM GRUPO') as grupo, "
                "%3 as possui_foto from tb_estoque te inner join tb_est_identificador tei on tei.id_estoque = te.id_estoque "
                "left join tb_est_produto tep on tep.id_identificador = tei.id_identificador left join "
                "tb_est_grupo teg on teg.id_grupo = te.id_grupo where %1 tei.id_identificador in(%2)")
                .arg(status, ListaInteiros(lote),
                     fotos ? QStringLiteral("iif(exists(select id from tb_est_foto tef where "
                                            "tef.id_identificador = tei.id_identificador), 'S', 'N')")
                           : QStringLiteral("'N'")));
        q.open();
        for (; !q.eof(); q.next()) {
            // A null sale price is replaced before the arithmetic, so the term prices have a value
            // to start from.
            const platform::Currency venda =
                q.field(2).isNull() ? platform::Currency() : q.field(2).asCurrency();
            QVariantList v{q.field(0).asInteger(), q.field(1).asString(), venda.toDouble()};
            if (o.prazos) {
                v << (q.field(3).isNull() ? 0.0 : q.field(3).asDouble());
                // A price of 200 with surcharge "5" gives 200 + 200 * 5 / 100 = 210. All three
                // terms are computed here, even one without a day; ConfiguraRelListaPrecos hides
                // those.
                for (const QString &a : o.acrescimos)
                    v << (venda + venda * percentual(a) / platform::Currency::fromDouble(100)).toDouble();
                // Three empty values hold the places of the stock and wholesale fields, so GRUPO
                // and POSSUI_FOTO land in their own columns.
                v << QVariant() << QVariant() << QVariant();
            } else {
                // Four empty values stand for the cost and the term prices. Fields 6, 5 and 4 are
                // then read backwards because the table wants stock, wholesale quantity and
                // wholesale price, while the query returns them the other way round.
                v << QVariant() << QVariant() << QVariant() << QVariant() << q.field(6).asDouble()
                  << q.field(5).asDouble() << q.field(4).asDouble();
            }
            // Without grouping, every row gets the same empty group, so the first sort key has no
            // effect and the group does not change between rows.
            const QString grupo = o.agrupar ? q.field(7).asString() : QString();
            v << grupo << q.field(8).asString();
            linhas.push_back({v, q.field(0).asInteger(), q.field(1).asString(), grupo});
        }
    }
    // The group must be the first key: the report opens a new group when GRUPO changes, so
    // scattered rows would repeat a group. Text is compared by character code, so upper case comes
    // before lower case.
    std::stable_sort(linhas.begin(), linhas.end(), [&o](const Linha &a, const Linha &b) {
        if (a.grupo != b.grupo)
            return a.grupo < b.grupo;
        if (o.porDescricao && a.descricao != b.descricao)
            return a.descricao < b.descricao;
        // The id settles ties, and is the only key within a group when sorting by description is
        // off.
        return a.id < b.id;
    });
    for (const Linha &l : linhas)
        lista.linhas->addRow(l.valores);
    return lista;
}

// The flag must equal o.prazos in the later configuration, which relies on the column positions
// chosen here.
void MontaRelListaPrecos(rep::Report &r, bool prazos)
{
    const QString p = QStringLiteral("#,##0.00");
    const QString q = QStringLiteral("#,##0.000");
    // terms: 50 + 188 + 90 + 3 x 130 (a term's title fits its column); stock: 50 + 208 + 4 x 115 (718)
    std::vector<ColunaSecao> colunas = {
        {QStringLiteral("Ident."), QStringLiteral("ID_IDENTIFICADOR"), 50, true},
        {QStringLiteral("Descrição do item"), QStringLiteral("DESCRICAO"), prazos ? 188.0 : 208.0},
        {QStringLiteral("Preço"), QStringLiteral("PRC_VENDA"), prazos ? 90.0 : 115.0, true, p}};
    // The order of this list numbers the total texts: PRC_VENDA is MMTotListaV0, and the next
    // entries follow as V1 to V3. The masks and the hiding of terms depend on it.
    QStringList somas{QStringLiteral("PRC_VENDA")};
    if (prazos) {
        for (int i = 1; i <= 3; ++i) {
            // The names in brackets are report variables filled in later: with 30 and 5, the first
            // term's title reads "Preço 30 dias (5%)".
            colunas.push_back({QStringLiteral("Preço [dias%1] dias ([p%1]%)").arg(i),
                               QStringLiteral("PRC_%1").arg(i), 130, true, p});
            somas << QStringLiteral("PRC_%1").arg(i);
        }
    } else {
        colunas.push_back({QStringLiteral("Qtd em Estoque"), QStringLiteral("QTD_ATUAL"), 115, true, q});
        colunas.push_back({QStringLiteral("Preço Atacado"), QStringLiteral("PRC_ATACADO"), 115, true, p});
        colunas.push_back({QStringLiteral("Qtd para Atacado"), QStringLiteral("QTD_ATACADO"), 115, true, q});
        somas << QStringLiteral("QTD_ATUAL") << QStringLiteral("PRC_ATACADO")
              << QStringLiteral("QTD_ATACADO");
    }
    AdicionaGrupoRelatorio(r, {kDados, QStringLiteral("Lista"), QStringLiteral("GRUPO"),
                               QStringLiteral("Grupo: [%1.GRUPO]").arg(kDados), colunas, somas});
    // The group's title line depends on a variable, so one layout serves both grouped and
    // ungrouped lists.
    r.findText(QStringLiteral("MMGrupoLista"))->visibleWhen = QStringLiteral("bGrupos");
    if (prazos) {
        // the row's photos under it: six a line
        rep::ReportPage &pagina = *r.pages.front();
        // The band is 4 higher than the photo, which leaves 2 above and 2 below it. It follows
        // each row of MDLista and shows the photos with the same ID_IDENTIFICADOR.
        rep::Band &fotos = pagina.addBand(rep::BandKind::DetailData, QStringLiteral("DDFotos"), kAlturaFoto + 4);
        fotos.dataSet = kFotos;
        fotos.master = QStringLiteral("MDLista");
        fotos.masterFields = fotos.detailFields = QStringLiteral("ID_IDENTIFICADOR");
        fotos.columns = 6;
        rep::PictureObject &foto = fotos.addPicture(QStringLiteral("PFoto"), 2, 2, LarguraRelatorio / 6 - 4,
                                                    kAlturaFoto);
        foto.dataField = kFotos + QStringLiteral(".FOTO");
        // An empty table with the same fields as the loaded one gives the band a dataset until the
        // real photos are attached.
        r.setDataSet(kFotos, std::make_shared<rep::TableReportData>(QStringList{
                                 QStringLiteral("ID"), QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("FOTO")}));
    }
    r.findText(QStringLiteral("MMTituloRel"))->text = prazos
                                                          ? QStringLiteral("Lista de preços (Prazos/Juros)")
                                                          : QStringLiteral("Lista de preços (Estoque)");
    // The variables exist from the start, so the titles that name them have something to resolve
    // before the options are applied.
    for (int i = 1; i <= 3; ++i) {
        r.setVariable(QStringLiteral("dias%1").arg(i), QString());
        r.setVariable(QStringLiteral("p%1").arg(i), QString());
    }
    r.setVariable(QStringLiteral("bGrupos"), false);
    r.setVariable(QStringLiteral("exibir"), true);
    r.setVariable(QStringLiteral("fotomaior"), false);
}

// Expects a report already built by MontaRelListaPrecos. Most lookups tolerate a missing object,
// because the two forms do not contain the same texts.
void ConfiguraRelListaPrecos(rep::Report &r, const TOpcoesListaPrecos &o, const TListaPrecos &lista,
                             const QString &mascaraQuant, const QString &mascaraPreco)
{
    r.setDataSet(kDados, lista.linhas);
    r.setVariable(QStringLiteral("bGrupos"), o.agrupar);
    // The photo band is created only for the list by terms, so finding it tells the two forms
    // apart.
    if (rep::Band *fotos = r.findBand(QStringLiteral("DDFotos"))) {
        r.setDataSet(kFotos, lista.fotos);
        r.setVariable(QStringLiteral("fotomaior"), o.fotoMaior);
        if (o.fotoMaior) {
            // one photo a line at its own size (96 dots a inch), narrowed to the page's width
            fotos->columns = 1;
            auto *foto = dynamic_cast<rep::PictureObject *>(fotos->findObject(QStringLiteral("PFoto")));
            // The handler runs before each photo band prints and resizes it for the current photo.
            // It keeps a reference to the report and a pointer to its picture, so the report must
            // still exist, at the same place, when it is printed.
            fotos->beforePrint = [&r, foto](rep::Band &b) {
                const QImage imagem = QImage::fromData(r.value(kFotos + QStringLiteral(".FOTO")).toByteArray());
                // A photo that cannot be decoded gets a 100 x 100 space, so the band still has a
                // definite size.
                QSizeF tamanho = imagem.isNull() ? QSizeF(kAlturaFoto, kAlturaFoto) : QSizeF(imagem.size());
                // Both sides shrink by the same factor, which keeps the proportions: with a limit
                // of 714, a photo of 1428 x 1000 becomes 714 x 500. Smaller photos are not
                // enlarged.
                if (tamanho.width() > LarguraRelatorio - 4)
                    tamanho *= (LarguraRelatorio - 4) / tamanho.width();
                foto->setBounds(2, 2, tamanho.width(), tamanho.height());
                b.height = tamanho.height() + 4;
            };
        }
    }
    if (o.prazos) {
        // a term shows when it has a day and a surcharge (an empty surcharge is 0): its title, values and
        // total
        for (int i = 0; i < 3; ++i) {
            // After NormalizaAcrescimos a blank surcharge is "0", so the day alone decides: day
            // "30" with no surcharge shows as 30 days at 0%. Without that step, a blank surcharge
            // hides the term.
            const bool mostra = !o.dias[std::size_t(i)].trimmed().isEmpty() &&
                                !o.acrescimos[std::size_t(i)].trimmed().isEmpty();
            r.setVariable(QStringLiteral("dias%1").arg(i + 1),
                          mostra ? o.dias[std::size_t(i)].trimmed() : QString());
            r.setVariable(QStringLiteral("p%1").arg(i + 1),
                          mostra ? o.acrescimos[std::size_t(i)].trimmed() : QString());
            // The three numberings differ. The first term is the fourth column, counted from 0 as
            // MMColLista3; its value is MMListaPRC_1; its total is MMTotListaV1, as V0 belongs to
            // the sale price.
            const QString campo = QStringLiteral("PRC_%1").arg(i + 1);
            for (const QString &nome :
                 {QStringLiteral("MMColLista%1").arg(3 + i), QStringLiteral("MMLista") + campo,
                  QStringLiteral("MMTotListaV%1").arg(1 + i)})
                if (rep::TextObject *t = r.findText(nome))
                    t->visible = mostra;
        }
    }
    // In the list by terms these two texts do not exist; the cast then gives null and the mask is
    // skipped.
    for (rep::ReportObject *o2 : {r.findObject(QStringLiteral("MMListaQTD_ATUAL")),
                                  r.findObject(QStringLiteral("MMListaQTD_ATACADO"))})
        if (auto *t = dynamic_cast<rep::TextObject *>(o2))
            t->displayFormat = mascaraQuant;
    for (const char *nome :
         {"MMListaPRC_VENDA", "MMListaPRC_1", "MMListaPRC_2", "MMListaPRC_3", "MMListaPRC_ATACADO"})
        if (rep::TextObject *t = r.findText(QLatin1String(nome)))
            t->displayFormat = mascaraPreco;
    // "Totais:" sums each column in its own mask: the sale price, then the terms or the stock and
    // wholesale columns.
    const std::vector<bool> quantidades = o.prazos ? std::vector<bool>{false, false, false, false}
                                                   : std::vector<bool>{false, true, false, true};
    // The flags follow the order of the summed columns in MontaRelListaPrecos: for the stock form,
    // price, quantity, price, quantity. A new summed column there needs a flag at the same
    // position here, or its total keeps the default format.
    for (std::size_t i = 0; i < quantidades.size(); ++i)
        if (rep::TextObject *t = r.findText(QStringLiteral("MMTotListaV%1").arg(i)))
            t->displayFormat = quantidades[i] ? mascaraQuant : mascaraPreco;
}

} // namespace tavil::backoffice
