/*
 * Exports one of three fixed database views to a CSV file and words the message for the result.
 * The option number picks both the file's name and the view, through one range check.
 */
#include "backoffice/reports/user_sql/data_export.h"

#include <stdexcept>

#include <QDir>

#include "platform/db/query.h"
#include "shared/routines/data/delimited_export.h"
#include "shared/routines/db/report_connection.h"

namespace tavil::backoffice {

namespace {
const char *const kOpcoes[] = {"Clientes", "Fornecedores", "Produtos"};
// Matches kOpcoes index by index, so a new option needs an entry in both and a higher limit in
// Opcao.
const char *const kViews[] = {"v_export_clientes", "v_export_fornecedores", "v_export_estoque"};

// Anything outside 0 to 2 becomes 0: -1 or 3 exports "Clientes" instead of reading past the
// arrays.
int Opcao(int opcao)
{
    return opcao < 0 || opcao > 2 ? 0 : opcao;
}
} // namespace

QString OpcaoEscolhida(int opcao)
{
    return QString::fromUtf8(kOpcoes[Opcao(opcao)]);
}

QString ViewEscolhida(int opcao)
{
    return QString::fromLatin1(kViews[Opcao(opcao)]);
}

TResultadoExportacao ExportaDados(platform::db::Connection &conexao, int opcao, const QString &pastaBase)
{
    TResultadoExportacao r;
    // The final "/" matters, as folder and file name are simply joined below.
    r.pasta = QDir(pastaBase).filePath(QStringLiteral("Exportacao")) + QLatin1Char('/');
    if (!QDir().mkpath(r.pasta))
        throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1.")
                                     .arg(QDir::toNativeSeparators(r.pasta))
                                     .toStdString());
    r.arquivo = QStringLiteral("%1_exportados.csv").arg(OpcaoEscolhida(opcao));
    // read through the user reports' own attachment, which cannot read the stored secrets; the view's name
    // comes from the fixed list above, never from the user
    platform::db::Connection relatorio(shared::ParametrosConexaoRelatorio(conexao));
    relatorio.open();
    platform::db::Query q(relatorio, QStringLiteral("select * from %1").arg(ViewEscolhida(opcao)));
    r.registros = shared::ExportaQueryTexto(q, r.pasta + r.arquivo, QStringLiteral(";"));
    return r;
}

QString MensagemExportacao(const TResultadoExportacao &resultado)
{
    // The two texts go in with one arg call, so a "%3" inside the folder's name isn't taken for
    // the file's place.
    return QStringLiteral("%1 registros exportados com sucesso em %2\r%3")
        .arg(resultado.registros)
        .arg(QDir::toNativeSeparators(resultado.pasta), resultado.arquivo);
}

} // namespace tavil::backoffice
