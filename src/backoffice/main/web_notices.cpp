/*
 * Finds the first unread web notice, reads it while marking it read, wraps its HTML in a complete
 * page and writes that page to a folder of the user. The steps feed one another: the key found
 * selects the HTML, the HTML becomes a list of lines, and the written file's path is what
 * ArquivoNotificacaoExibido returns unless the program folder holds a fixed page. Nothing is kept
 * in memory between calls; the state is DT_LEITURA in the database and the files on disk.
 */
#include "backoffice/main/web_notices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <QUrlQuery>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

namespace {

const QString kArquivoFixo = QStringLiteral("notificacao2.html");
const QString kArquivoGerado = QStringLiteral("notificacao.html");

// The slash matters for the page's base address as well: a browser resolves "css/style.css"
// against everything up to the last slash, so without it the program folder's own name would be
// lost. An empty folder becomes "/".
QString comBarra(const QString &pasta)
{
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

} // namespace

std::optional<TNotificacaoWeb> PrimeiraNotificacaoWebNaoLida(platform::db::Connection &conexao)
{
    // The lowest unread key comes first. Once LeNotificacaoMarcandoLida has marked that row, the
    // next call finds the following one.
    platform::db::Query q(conexao,
                          QStringLiteral("select first 1 N.ID, N.WIDTH, N.HEIGHT from TB_NOTIFICACAO N "
                                         "where N.DT_LEITURA is null and N.TIPO = 'W' order by N.ID"));
    q.open();
    if (q.eof())
        return std::nullopt;
    TNotificacaoWeb n;
    n.id = int(q.field(0).asInteger());
    n.largura = q.field(1).isNull() ? 0 : int(q.field(1).asInteger());
    n.altura = q.field(2).isNull() ? 0 : int(q.field(2).asInteger());
    return n;
}

QString LeNotificacaoMarcandoLida(platform::db::Connection &conexao, int id)
{
    platform::db::Transaction transacao(conexao);
    QString html;
    {
        platform::db::Query q(conexao, QStringLiteral("select N.HTML from TB_NOTIFICACAO N where N.ID = :ID"),
                              &transacao);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        if (!q.eof() && !q.field(0).isNull())
            html = QString::fromUtf8(q.field(0).asBytes());
    }
    // The update runs even when the HTML is null, so an empty notice is not offered again. The
    // notice counts as read from the commit on, before its page is built or shown.
    platform::db::Query u(
        conexao, QStringLiteral("update TB_NOTIFICACAO set DT_LEITURA = current_timestamp where ID = :ID"),
        &transacao);
    u.param(QStringLiteral("ID")).setInteger(id);
    u.execute();
    transacao.commit();
    return html;
}

QString SubstituiPrimeiroMarcador(const QString &texto, const QString &marcador, const QString &valor)
{
    const qsizetype pos = texto.indexOf(marcador, 0, Qt::CaseInsensitive);
    if (pos < 0 || marcador.isEmpty())
        return texto;
    QString resultado = texto;
    resultado.replace(pos, marcador.size(), valor);
    return resultado;
}

QStringList MontaPaginaNotificacao(const QString &htmlSalvo, const TDadosPaginaNotificacao &dados)
{
    const auto estilo = [](const char *arquivo, const char *extra = "") {
        return QStringLiteral("<link href=\"%1\" rel=\"stylesheet\" type=\"text/css\"%2/>")
            .arg(QString::fromLatin1(arquivo), QString::fromLatin1(extra));
    };
    const auto script = [](const char *arquivo) {
        return QStringLiteral("<script src=\"%1\" type=\"text/javascript\"></script>")
            .arg(QString::fromLatin1(arquivo));
    };
    QStringList p;
    p << QStringLiteral("<html>") << QStringLiteral("<head>")
      << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>")
      << QStringLiteral("<meta charset=\"utf-8\"/>");
    // The page lies in the user's folder; its style sheets and scripts in the program folder.
    if (!dados.pastaPrograma.isEmpty())
        p << QStringLiteral("<base href=\"%1\"/>")
                 .arg(QUrl::fromLocalFile(comBarra(dados.pastaPrograma))
                          .toString(QUrl::FullyEncoded)
                          .toHtmlEscaped());
    p << QStringLiteral("<title>Dashboard Kv</title>") << estilo("css/bootstrap.min.css")
      << estilo("css/font-awesome.css") << estilo("css/style.css") << estilo("css/responsive.css")
      << estilo("css/morris.css", " media=\"screen\"") << QStringLiteral("</head>")
      << QStringLiteral(" <body class=\" sidebar-collapse\"> <div class=\"fakeloader\"></div> ")
      << QStringLiteral("<section id=\"main-content\" class=\"sidebar_shift\">")
      << QStringLiteral("<section class=\"wrapper main-wrapper row\">") << htmlSalvo
      << QStringLiteral("</section>") << QStringLiteral("</section>");
    if (!dados.enderecoPopup.isEmpty()) {
        // The query starts from the address's own, so existing parameters survive: "?a=1" becomes
        // "?a=1&serial=...&cnpj=...". The HTML escaping then turns each "&" into "&amp;" for the
        // src attribute.
        QUrl endereco(dados.enderecoPopup);
        QUrlQuery consulta(endereco);
        consulta.addQueryItem(QStringLiteral("serial"), dados.serial);
        consulta.addQueryItem(QStringLiteral("cnpj"), dados.cnpj);
        endereco.setQuery(consulta);
        p << shared::AcentosParaHTML(
            QStringLiteral("<iframe src=\"%1\" width=\"1\" height=\"1\" frameborder=\"0\" "
                           "style=\"visibility:hidden\"></iframe>")
                .arg(endereco.toString(QUrl::FullyEncoded).toHtmlEscaped()));
    }
    p << script("js/jquery-3.2.1.min.js") << script("js/echarts-all.js")
      << shared::AcentosParaHTML(script("js/bootstrap.min.js")) << script("js/datepicker.js")
      << QStringLiteral("<footer >  </footer> ") << shared::AcentosParaHTML(script("js/scripts.js"))
      << QStringLiteral(" <div class=\"fakeLoader\"></div> </body> ") << QStringLiteral("</html>");

    // The markers are replaced in the joined text, so they are found wherever they stand in the
    // notice's HTML. That HTML entered the list as one item; the final split gives each of its
    // lines an item of its own.
    QString texto = p.join(QLatin1Char('\n'));
    texto = SubstituiPrimeiroMarcador(texto, QStringLiteral("??SERIAL??"), dados.serial.toHtmlEscaped());
    texto = SubstituiPrimeiroMarcador(texto, QStringLiteral("??CNPJ??"), dados.cnpj.toHtmlEscaped());
    return texto.split(QLatin1Char('\n'));
}

QString PastaNotificacoes()
{
    const QString base =
        shared::PastaLocal.isEmpty() ? comBarra(QDir::tempPath()) : comBarra(shared::PastaLocal);
    const QString pasta = base + QStringLiteral("notificacoes/");
    // An existing folder is no error for mkpath. The results are not checked here: a folder that
    // could not be made shows up when GravaPaginaNotificacao fails to open its file. The owner's
    // execute right is needed to enter the folder.
    QDir().mkpath(pasta);
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pasta;
}

QString GravaPaginaNotificacao(const QStringList &linhas, const QString &pasta)
{
    const QString caminho = comBarra(pasta) + kArquivoGerado;
    QFile::remove(caminho);
    // QSaveFile writes to a temporary file and renames it on commit, so a half-written page does
    // not appear under the final name. A failed write makes commit return false, which is why the
    // single writes are not checked.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw std::runtime_error(("Não foi possível gravar " + caminho).toStdString());
    arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const QString &linha : linhas) {
        arquivo.write(linha.toUtf8());
        arquivo.write("\n");
    }
    if (!arquivo.commit())
        throw std::runtime_error(("Não foi possível gravar " + caminho).toStdString());
    return caminho;
}

QString ArquivoNotificacaoExibido(const QString &pastaPrograma, const QString &gerado)
{
    // The fixed page wins even when a page has just been generated.
    const QString fixo = comBarra(pastaPrograma) + kArquivoFixo;
    return QFileInfo::exists(fixo) ? fixo : gerado;
}

bool ExisteArquivoNotificacaoFixo(const QString &pastaPrograma)
{
    // Must test the same path as ArquivoNotificacaoExibido, or the decision to show a window and
    // the file shown would disagree.
    return QFileInfo::exists(comBarra(pastaPrograma) + kArquivoFixo);
}

} // namespace tavil::backoffice
