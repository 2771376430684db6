/*
 * Exports a grid's visible columns as one HTML page with a heading, coloured rows and a totals
 * row. ExportaGridHTML gathers what the page needs from the database and settings, prepares a
 * folder restricted to the user, and writes through a temporary file that replaces the old page
 * only on success. EscrevePaginaGridHTML does the formatting from those ready values alone and
 * asks CorLinhaHTML for the colours. The report's title steers both: colours and totals depend on
 * its exact text, so renaming a report changes its output.
 */
#include "shared/routines/browse/grid_html_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QTextStream>

#include <unistd.h>

#include "platform/core/convert_error.h"
#include "platform/core/currency.h"
#include "platform/core/format.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/text/numbers.h"

namespace tavil::shared {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::dataset::Field;
using platform::dataset::GridColumn;

namespace {

// The colour values carry their own quotes because they are written directly after "color=" in the
// page.
const QString kPreto = QStringLiteral("\"Black\"");
constexpr QFileDevice::Permissions kSomenteDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString esc(const QString &texto)
{
    return texto.toHtmlEscaped();
}

bool ehBcd(const Field &f)
{
    return f.dataType() == platform::ftBCD || f.dataType() == platform::ftFMTBcd;
}

// A value whose text cannot be parsed becomes zero, so it prints as zero and adds nothing to a
// total.
Currency moeda(const QVariant &v)
{
    if (v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    Currency c;
    return Currency::tryParse(v.toString(), &c) ? c : Currency();
}

QString formataCampo(const QString &nome, Currency valor)
{
    if (nome == QLatin1String("SALARIO") || nome == QLatin1String("EXTRA"))
        return platform::FormatFloat(QStringLiteral(",0.00"), valor);
    if (nome == QLatin1String("QTD_ATUAL") || nome == QLatin1String("QTD_MINIMA"))
        return FormataQuantidade(valor);
    return FormataPreco(valor);
}

// Expects the field name in upper case, as formataCampo does. The two choose their formats
// separately, so a new format for a field may have to be added in both.
QString formataTotal(const QString &nome, Currency valor)
{
    if (nome == QLatin1String("SALARIO") || nome == QLatin1String("EXTRA"))
        return platform::FormatFloat(QStringLiteral(",0.00"), valor);
    if (nome == QLatin1String("QTD_ATUAL"))
        return FormataQuantidade(valor);
    return FormataPreco(valor);
}

// A field the dataset does not have gives an invalid value, which CorLinhaHTML treats like a null;
// reports may therefore lack some of the columns it asks for.
QVariant valorDe(const ClientDataSet &ds, int linha, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f ? ds.valueAt(linha, f->index()) : QVariant();
}

QString textoDe(const ClientDataSet &ds, int linha, const char *campo)
{
    return valorDe(ds, linha, campo).toString();
}

// One printed column. The field belongs to the dataset, which must outlive this, and is null when
// the grid column names no field; the total grows as the rows are written.
struct Coluna
{
    const Field *campo;
    QString legenda;
    Currency total;
};

} // namespace

QString TituloExportacao(const QString &titulo)
{
    return titulo.isEmpty() ? QStringLiteral("Exportação de dados") : titulo;
}

// The tests run in order and a later match replaces an earlier colour, so their sequence is the
// priority: due date first, then payment, then the type codes, and last the reset to black for a
// row that is not yet due and has no payment value. Titles other than the two named here give
// black.
QString CorLinhaHTML(const ClientDataSet &ds, int linha, const QString &titulo, const QDate &hoje,
                     int diasCarencia)
{
    const bool receber = titulo == QStringLiteral("Relatório de Contas a Receber");
    const bool pagar = titulo == QStringLiteral("Relatório de Contas a Pagar");
    if (!receber && !pagar)
        return kPreto;
    QString cor = kPreto;
    const QVariant vencto = valorDe(ds, linha, "DT_VENCTO");
    const QDate d = vencto.isValid() ? vencto.toDate() : QDate();
    if (receber) {
        const QVariant recebido = valorDe(ds, linha, "VLR_RECEBIDO");
        if (d.isValid()) {
            // With today the 20th and 5 days of grace, due dates from the 15th to the 19th turn
            // orange and earlier ones red. With 0 days the orange range is empty, so any past date
            // is red.
            if (d >= hoje.addDays(-diasCarencia) && d <= hoje.addDays(-1))
                cor = QStringLiteral("\"#ff8000\"");
            if (d < hoje.addDays(-diasCarencia))
                cor = QStringLiteral("\"Red\"");
            if (d == hoje)
                cor = QStringLiteral("\"Blue\"");
        }
        if (recebido.isValid() && moeda(recebido) > Currency())
            cor = QStringLiteral("\"Green\"");
        const QString tipo = textoDe(ds, linha, "TIP_RECBTO");
        if (tipo == QLatin1String("C"))
            cor = QStringLiteral("\"#ff8080\"");
        if (tipo == QLatin1String("B"))
            cor = QStringLiteral("\"#818181\"");
        // Tests for a missing value, not for zero: a future row with a stored 0 keeps the colour
        // its type gave it.
        if (d.isValid() && d > hoje && !recebido.isValid())
            cor = kPreto;
        return cor;
    }
    const QVariant pago = valorDe(ds, linha, "VLR_PAGTO");
    if (d.isValid()) {
        // Today passes this test too and is turned blue by the next one, so the two must stay in
        // this order.
        if (d <= hoje)
            cor = QStringLiteral("\"Red\"");
        if (d == hoje)
            cor = QStringLiteral("\"Blue\"");
    }
    if (pago.isValid() && moeda(pago) > Currency())
        cor = QStringLiteral("\"Green\"");
    if (textoDe(ds, linha, "TIP_PAGTO") == QLatin1String("C"))
        cor = QStringLiteral("\"#ff8080\"");
    const QString tipoConta = textoDe(ds, linha, "TIP_CTAPAG");
    if (tipoConta == QLatin1String("A") || tipoConta == QLatin1String("F"))
        cor = QStringLiteral("\"#ff8000\"");
    if (d.isValid() && d > hoje && !pago.isValid())
        cor = kPreto;
    return cor;
}

void EscrevePaginaGridHTML(QIODevice &saida, const ClientDataSet &ds, const QVector<GridColumn> &colunas,
                           const QString &tituloDado, const TDadosPaginaHTML &dados,
                           const ProgressoExportacao &progresso)
{
    const QString titulo = TituloExportacao(tituloDado);
    QVector<Coluna> visiveis;
    for (const GridColumn &c : colunas) {
        if (!c.visible)
            continue;
        // A column without a field is kept with a null pointer and gets empty cells, so headings,
        // cells and totals stay lined up.
        const Field *f = ds.findField(c.fieldName);
        visiveis.append({f, c.title.isEmpty() && f ? f->displayLabel() : c.title, Currency()});
    }

    QTextStream out(&saida);
    out.setEncoding(QStringConverter::Utf8);
    out << "<html><head><meta charset=\"utf-8\"><title>Exportação de dados</title></head>\n";
    out << "<body bgcolor=\"#FFFFFF\" vlink=\"#FF0000\" leftmargin=\"0\"><center>\n";
    if (dados.temEmitente) {
        if (!dados.arquivoLogo.isEmpty())
            out << "<br><img src = \"" << esc(dados.arquivoLogo) << "\" height=\"58\">\n";
        out << "<br><font size=4 color=#000000 face=\"Tahoma\"><b>" << esc(dados.nomeEmitente)
            << "</b></font>\n";
    }
    out << "<br><font size=3 color=#000000 face=\"Tahoma\"><b>" << esc(titulo) << "</b></font>\n";
    out << "<br>\n<br>\n";
    out << "<table border=0 bgcolor=#000000 cellspacing=1 cellpadding=4>\n";
    out << "<tr bgcolor=#C0DCC0>\n";
    for (const Coluna &c : visiveis)
        out << "        <th nowrap><font size=2 face=\"Tahoma\">" << esc(c.legenda) << "</font></th>\n";

    const int total = ds.recordCount();
    for (int linha = 0; linha < total; ++linha) {
        out << "    <tr bgcolor=#FFFFFF>\n";
        for (Coluna &c : visiveis) {
            const QString cor = CorLinhaHTML(ds, linha, titulo, dados.hoje, dados.diasCarencia);
            const QVariant valor = c.campo ? ds.valueAt(linha, c.campo->index()) : QVariant();
            // Texts, nulls and columns without a field are written as left-aligned text and skip
            // the sum, so only BCD columns can have a total.
            if (!c.campo || !ehBcd(*c.campo) || !valor.isValid()) {
                const QString texto = c.campo ? c.campo->textOf(valor, c.campo->displayFormat()) : QString();
                out << "        <td nowrap><p align=\"left\"><font size=2 face=\"Tahoma\" color=" << cor
                    << ">" << esc(texto) << "</font></td>\n";
                continue;
            }
            const Currency numero = moeda(valor);
            // The sum takes the value itself, not the formatted text, so rounding for display does
            // not build up in the total.
            c.total += numero;
            const QString nome = c.campo->fieldName().toUpper();
            const QString texto = esc(formataCampo(nome, numero));
            if (nome == QLatin1String("QTD_ATUAL") || nome == QLatin1String("QTD_MINIMA"))
                out << "        <td nowrap><p align=\"right\"><font size=2 face=\"Tahoma\">" << texto
                    << "</font></td>\n";
            else
                out << "        <td nowrap><p align=\"right\"><font size=2 face=\"Tahoma\" color=" << cor
                    << ">" << texto << "</font></td>\n";
        }
        // Reports each thousandth row and the last one: 2500 rows give 1000, 2000 and 2500. An
        // empty dataset gives no call.
        if (progresso && ((linha + 1) % 1000 == 0 || linha + 1 == total))
            progresso(linha + 1, total);
    }

    out << "    <tr bgcolor=#C0DCC0>\n";
    // These two reports get the coloured closing row without any cells; the titles in `semTotais`
    // get cells, but empty ones.
    if (titulo != QStringLiteral("Relatório de Clientes") &&
        titulo != QLatin1String("Cadastro de Fornecedores")) {
        const bool semTotais = titulo == QStringLiteral("Listagem de Convênios") ||
                               titulo == QLatin1String("Listagem das Taxas") ||
                               titulo == QStringLiteral("Listagem das Naturezas de Operação");
        for (const Coluna &c : visiveis) {
            const QString legenda = c.legenda.toUpper();
            // SALDO and DESCONTO are recognised by the column's caption, not its field name, so a
            // retitled column would be summed. A zero total, which includes any column that is not
            // BCD, leaves an empty cell to keep the alignment.
            if (!semTotais && legenda != QLatin1String("SALDO") && legenda != QLatin1String("DESCONTO") &&
                c.total != Currency() && c.campo)
                out << "        <td nowrap align=right><font size=2 face=\"Tahoma\"><b>"
                    << esc(formataTotal(c.campo->fieldName().toUpper(), c.total)) << "</b></font></td>\n";
            else
                out << "        <td nowrap align=right><font size=2 face=\"Tahoma\"></font></td>\n";
        }
    }
    out << "</table>\n";
    out << "<br><font size=1 face=\"Tahoma\">Relatório gerado em "
        << dados.geradoEm.toString(QStringLiteral("dd/MM/yyyy HH:mm")) << ", através do sistema TAVIL - "
        << esc(dados.siteFabricante) << "</font>\n";
    out << "<br><font size=1 face=\"Tahoma\">Número de registros: " << total << "</font>\n";
    out << "<br>\n</center>\n</html>\n";
    // The stream buffers its output, so a failed write may show in the status only after the
    // flush.
    out.flush();
    if (out.status() != QTextStream::Ok)
        throw platform::EConvertError(QStringLiteral("Não foi possível gravar a exportação."));
}

QString PastaExportacaoHTML()
{
    if (!PastaLocal.isEmpty())
        return PastaLocal;
    // the shared temporary folder is everyone's: the page goes to a folder of this user's own
    return QDir::tempPath() + QStringLiteral("/tavil-%1/").arg(::getuid());
}

// The name is appended directly, so PastaLocal has to end with a slash when it is set.
QString ArquivoExportacaoHTML()
{
    return PastaExportacaoHTML() + QStringLiteral("tavil_exportado.htm");
}

QString ArquivoLogoExportacaoHTML()
{
    return PastaExportacaoHTML() + QStringLiteral("tavil_exportado_logo.jpeg");
}

void PreparaPastaExportacaoHTML()
{
    const QString pasta = PastaExportacaoHTML();
    QDir().mkpath(pasta);
    // The final slash is removed because a path ending in one would be followed through a symbolic
    // link, and isSymLink has to look at the link itself. A failed mkpath is caught here too, by
    // isDir.
    const QFileInfo info(pasta.endsWith(QLatin1Char('/')) ? pasta.chopped(1) : pasta);
    if (!info.isDir() || info.isSymLink() || info.ownerId() != ::getuid())
        throw platform::EConvertError(QStringLiteral("A pasta ") + pasta +
                                      QStringLiteral(" não pertence ao usuário."));
    // Comes after the ownership test, since only the owner may normally change these permissions.
    // The execute bit is what lets the owner enter the folder.
    QFile::setPermissions(info.absoluteFilePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString ExportaGridHTML(platform::db::Connection &conexao, const ClientDataSet &dataSet,
                        const QVector<GridColumn> &colunas, const QString &titulo,
                        const ProgressoExportacao &progresso)
{
    TDadosPaginaHTML dados;
    const QString carencia = LeParametro(conexao, QStringLiteral("DIAS_CARENCIA")).trimmed();
    dados.diasCarencia = carencia.isEmpty() ? 0 : platform::StrToInt(carencia);

    auto emitente = NovaQuery(&conexao);
    // Only the first row is used. Without one, or when the query does not open, the page is
    // written without name and logo.
    if (AbreConsulta(*emitente, QStringLiteral("select VEM.* from V_EMITENTE VEM")) && !emitente->eof()) {
        dados.temEmitente = true;
        dados.nomeEmitente = emitente->field(QStringLiteral("NOME")).asString();
        const QByteArray logo = emitente->field(QStringLiteral("LOGO")).asBytes();
        // The image format is detected from the bytes and the logo is saved again as JPEG, so the
        // stored format need not match the file's extension. Bytes that cannot be decoded give a
        // null image and a page without a logo.
        const QImage figura = logo.isEmpty() ? QImage() : QImage::fromData(logo);
        if (!figura.isNull()) {
            PreparaPastaExportacaoHTML();
            if (figura.save(ArquivoLogoExportacaoHTML(), "JPEG")) {
                QFile::setPermissions(ArquivoLogoExportacaoHTML(), kSomenteDono);
                // A bare file name, resolved relative to the page, which is why both files go to
                // the same folder.
                dados.arquivoLogo = QStringLiteral("tavil_exportado_logo.jpeg");
            }
        }
    }
    emitente.reset();
    // The row colours follow this machine's date, while the time printed at the foot comes from
    // the server.
    dados.hoje = QDate::currentDate();
    dados.geradoEm = LeDataHoraServidor(&conexao, QLatin1Char('X')).toDateTime();
    dados.siteFabricante = LeConfiguracaoSistema().siteFabricante;

    // Repeated because the call above runs only when there is a logo to save.
    PreparaPastaExportacaoHTML();
    const QString arquivo = ArquivoExportacaoHTML();
    // QSaveFile writes to a temporary file until commit. If the page writer throws, the object is
    // destroyed without a commit and an earlier export stays as it was.
    QSaveFile pagina(arquivo);
    if (!pagina.open(QIODevice::WriteOnly))
        throw platform::EConvertError(QStringLiteral("Não foi possível criar o arquivo ") + arquivo);
    // the page may hold customers' data: its owner only reads it
    pagina.setPermissions(kSomenteDono);
    EscrevePaginaGridHTML(pagina, dataSet, colunas, titulo, dados, progresso);
    if (!pagina.commit())
        throw platform::EConvertError(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
    QFile::setPermissions(arquivo, kSomenteDono);
    return arquivo;
}

} // namespace tavil::shared
