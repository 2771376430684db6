#pragma once

#include <functional>

#include <QStringList>
#include <QWidget>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// The small window of a web-page notice. When shown it reads the notice's HTML, marks the notice read,
// builds the page around it (saved as "notificacao.html" in the user's folder) and shows
// "notificacao2.html" of the program folder when that file exists, else the page built. With the web
// engine in the build the page shows inside the window; without it the default browser opens the page and
// the window stays out of sight.
class TFormNotificacaoWEB : public QWidget
{
    Q_OBJECT
public:
    TFormNotificacaoWEB(platform::db::Connection &conexao, QWidget *parent = nullptr);
    ~TFormNotificacaoWEB() override;

    int idNotificacao = 0;
    QString HTMLSalvo;
    QStringList aHTML;
    QString LocalArquivo; // the program folder
    QString aSERIAL;
    QString aCNPJ;
    QString EnderecoPopup; // the maker's pop-up page (a setting; empty: none)
    bool FCanClose = false;
    bool FClosing = false;

    // The file shown (after the showing) and the page built in the user's folder.
    QString ArquivoExibido;
    QString ArquivoGerado;

    // Shows a file: by default in the embedded view (or the default browser without the engine). Tests
    // replace it.
    std::function<void(const QString &arquivo)> CarregaPagina;

    void FormShow();
    // F5: shows the page built again.
    void Recarrega();
    // Whether the build shows pages inside the window.
    static bool TemNavegadorEmbutido();
    // Whether the windows use the embedded view (default: when the build has it); off, the default browser
    // shows the page.
    static bool UsaNavegadorEmbutido;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void carregaPadrao(const QString &arquivo);

    platform::db::Connection &m_conexao;
    bool m_mostrado = false;
    QWidget *m_visualizador = nullptr;
};

} // namespace tavil::backoffice
