#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// The maker's web-page notices (TB_NOTIFICACAO, TIPO "W") without widgets: which one to show at start-up,
// reading and marking it, the page built around its HTML and the file the notice window shows.
namespace tavil::backoffice {

// The first unread web-page notice: its key and the window's size (0 when the row has none).
struct TNotificacaoWeb
{
    int id = 0;
    int largura = 0;
    int altura = 0;
};

// The first row of "DT_LEITURA is null and TIPO = 'W'" (by key), or nothing.
std::optional<TNotificacaoWeb> PrimeiraNotificacaoWebNaoLida(platform::db::Connection &conexao);

// Reads the notice's HTML and marks it read (DT_LEITURA = now) in one transaction; the HTML (empty when
// the row has none or is gone).
QString LeNotificacaoMarcandoLida(platform::db::Connection &conexao, int id);

// The first occurrence of `marcador` (compared ignoring case) replaced by `valor`; the rest of the text as
// it was.
QString SubstituiPrimeiroMarcador(const QString &texto, const QString &marcador, const QString &valor);

// What the page needs besides the notice's HTML.
struct TDadosPaginaNotificacao
{
    QString pastaPrograma; // where css/ and js/ of the page lie (the page's base address)
    QString enderecoPopup; // the maker's pop-up page (empty: no frame)
    QString serial;        // installation identifier
    QString cnpj;          // company CNPJ
};

// The page's lines: head with the UTF-8 meta tags, the title "Dashboard Kv" and the style sheets, the
// notice's HTML inside the two sections, the invisible frame of the pop-up page (serial and cnpj in its
// query), the scripts and the footer; then "??SERIAL??" and "??CNPJ??" replaced once each.
QStringList MontaPaginaNotificacao(const QString &htmlSalvo, const TDadosPaginaNotificacao &dados);

// The per-user folder of the notice pages (PastaLocal + "notificacoes/"; the temporary folder when the
// local paths are not set), created when missing and readable by its owner only.
QString PastaNotificacoes();

// Writes the page as UTF-8 into `pasta` + "notificacao.html" (an older file is replaced), readable by its
// owner only; the file's path. Errors raise.
QString GravaPaginaNotificacao(const QStringList &linhas, const QString &pasta);

// The file the window shows: "notificacao2.html" of the program folder when it exists, else `gerado`.
QString ArquivoNotificacaoExibido(const QString &pastaPrograma, const QString &gerado);

// Whether the start-up shows a notice window: an unread web-page notice, or "notificacao2.html" in the
// program folder.
bool ExisteArquivoNotificacaoFixo(const QString &pastaPrograma);

} // namespace tavil::backoffice
