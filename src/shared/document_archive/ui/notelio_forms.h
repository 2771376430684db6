#pragma once

#include <functional>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared {

// "Notelio": the terms of use of the document-archive service. Confirming stores a changed answer with the
// server's date and an audit row; an unchanged answer writes nothing.
class TfrmNotelioTermos : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNotelioTermos(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QRadioButton *rdbAceito;
    QRadioButton *rdbNaoAceito;
    QPlainTextEdit *Memo;
    QPushButton *btnConfirmar;
    QString sAceiteInicio;

    void ConfirmarClick();

private:
    platform::db::Connection *m_conexao;
};

// "Notelio": the company's sign-up at the service, or its registered view.
class TfrmNotelio : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNotelio(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    // Opens the terms dialog modally (replaceable, e.g. in tests).
    static std::function<int(QWidget *parent)> AbreTermos;

    QStackedWidget *paginas;
    QWidget *pnRegistro;
    QWidget *pnRegistrado;
    QLineEdit *edtEmail;
    QLineEdit *edtSenha;
    QLineEdit *edtSenhaConfirmacao;
    QPushButton *btnCadastrar;
    QLabel *lbUrlXml;
    QLabel *lbAcesso;
    QLabel *lbLinkRodape;
    QLabel *lbTermos;

    bool RegistradoVisivel() const;
    void btnCadastrarClick();
    void lbTermosClick();
    void lbUrlXmlClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostraRegistrado(const QString &email);
    platform::db::Connection *m_conexao;
};

} // namespace tavil::shared
