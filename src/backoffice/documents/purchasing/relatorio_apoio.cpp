/*
 * Supplies the pieces that purchasing reports are built from: query rows copied into memory, the
 * common base with company data and title, uniform text cells, and the final PDF. A report starts
 * from PreparaRelatorioBase, gets its bands filled through Celula and AdicionaColunas with
 * expressions from CampoRelatorio, and ends in GravaPdf. The functions keep no state; everything
 * lives in the report passed in.
 */
#include "backoffice/documents/purchasing/relatorio_apoio.h"

#include <QFile>

#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_output.h"
#include "shared/routines/reports/report_base.h"

namespace tavil::backoffice::purchasing {

namespace rep = platform::report;

// Copies from the query's current row to the end, so the query must be open and not yet advanced.
// It's left at its end, and the result no longer depends on it.
std::shared_ptr<rep::TableReportData> DadosDaConsulta(platform::db::Query &consulta)
{
    QStringList campos;
    for (int i = 0; i < consulta.fieldCount(); ++i)
        campos << consulta.fieldInfo(i).name;
    auto dados = std::make_shared<rep::TableReportData>(campos);
    for (; !consulta.eof(); consulta.next()) {
        QVariantList linha;
        for (int i = 0; i < consulta.fieldCount(); ++i) {
            const platform::db::Field f = consulta.field(i);
            // Null is tested first so that a missing amount stays empty in the report instead of
            // turning into a zero.
            if (f.isNull())
                linha << QVariant();
            else if (f.info().type == platform::db::ColumnType::Numeric)
                linha << QVariant::fromValue(f.asCurrency());
            else
                linha << f.asVariant();
        }
        dados->addRow(linha);
    }
    return dados;
}

void PreparaRelatorioBase(rep::Report &relatorio, platform::db::Connection &conexao, const QString &titulo)
{
    shared::CriaRelatorioPadrao(relatorio);
    platform::db::Query q(conexao, shared::SqlEmitente());
    q.open();
    relatorio.setDataSet(QString::fromLatin1(shared::NomeDataSetEmitente), DadosDaConsulta(q));
    if (rep::TextObject *t = relatorio.findText(QStringLiteral("MMTituloRel")))
        t->text = titulo;
}

// Each part has its own coalesce because one null would make the whole line null. The separators
// stay even where a part is empty.
QString SqlEnderecoFornecedor(const QString &a)
{
    return QStringLiteral("coalesce(%1.END_TIPO, '') || ' ' || coalesce(%1.END_LOGRAD, '') || ', ' || "
                          "coalesce(%1.END_NUMERO, '') || ' ' || coalesce(%1.END_COMPLE, '') || ', ' || "
                          "coalesce(%1.END_BAIRRO, '') || ' - ' || coalesce(%1.DDD_COMER, '') || ' ' || "
                          "coalesce(%1.FONE_COMER, '')")
        .arg(a);
}

rep::TextObject &Celula(rep::Band &banda, const QString &nome, double esquerda, double largura,
                        const QString &texto, bool direita, bool negrito, double topo)
{
    rep::TextObject &t = banda.addText(nome, esquerda, topo, largura, 16, texto);
    t.wordWrap = false;
    t.style.fontSize = 8;
    t.style.bold = negrito;
    if (direita)
        t.hAlign = rep::HAlign::Right;
    return t;
}

// Gives for example "[frxDBItens.VLR_UNIT #MascaraPreco]", or the same without the mask part when
// none is passed.
QString CampoRelatorio(const QString &dataSet, const char *campo, const char *mascara)
{
    QString t = QStringLiteral("[%1.%2").arg(dataSet, QLatin1String(campo));
    if (mascara)
        t += QStringLiteral(" #") + QLatin1String(mascara);
    return t + QLatin1Char(']');
}

void AdicionaColunas(rep::Band &titulos, rep::Band &linhas, const QString &dataSet,
                     std::initializer_list<TColunaRelatorio> colunas, double topoTitulos)
{
    // Title and cell take the same left edge, width and alignment from one entry, which keeps them
    // lined up.
    for (const TColunaRelatorio &c : colunas) {
        Celula(titulos, QStringLiteral("MMTit") + QLatin1String(c.nome), c.esquerda, c.largura,
               QString::fromUtf8(c.titulo), c.direita, true, topoTitulos);
        Celula(linhas, QStringLiteral("MMIt") + QLatin1String(c.nome), c.esquerda, c.largura,
               CampoRelatorio(dataSet, c.campo, c.mascara), c.direita);
    }
}

bool GravaPdf(rep::Report &relatorio, const QString &caminho)
{
    // A failed preparation returns before the old file is touched. After it, the old file is
    // removed first, so a failed export can't leave an earlier PDF that looks like the new one.
    if (!relatorio.prepare())
        return false;
    QFile::remove(caminho);
    return rep::exportPdf(relatorio.prepared(), caminho);
}

} // namespace tavil::backoffice::purchasing
