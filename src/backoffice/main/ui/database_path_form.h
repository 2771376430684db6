#pragma once

#include <functional>

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavil::shared {
class TDM;
}

namespace tavil::backoffice {

struct TCaminhoBanco;

// "Alteração do caminho do banco de dados": points the back office at another database (server, port and
// path, or the path of a database opened by the embedded engine) from the ones tavil.ini knows, writes the
// choice into tavil.ini and reconnects.
class TFManutencao : public QDialog
{
    Q_OBJECT
public:
    // `pastaIni`: the folder of tavil.ini (the program folder).
    TFManutencao(shared::TDM &dm, QString pastaIni, QWidget *parent = nullptr);

    QComboBox *cbxDatabase;
    QComboBox *cbxServidor;
    QComboBox *cbxPorta;
    QLineEdit *edtCaminho;
    QPushButton *btnGravar;
    QPushButton *btnNovaConexao;
    QPushButton *btnServidorListar; // listing the network's servers: not available
    QLabel *StatusBar;

    // Called after the database changed while the program runs (the main window's caption and
    // parameters).
    std::function<void(const QString &database)> AoTrocarBanco;

    void FormShow();
    void cbxDatabaseChange();
    void btnNovaConexaoClick();
    // True when the dialog connected and closed.
    bool btnGravarClick();
    // F2: the second-to-last known database, saved.
    void SelecionaPenultimaConexao();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TCaminhoBanco campos() const;
    QString arquivoIni() const;
    bool conecta(QString *erro);

    shared::TDM &m_dm;
    QString m_pastaIni;
};

} // namespace tavil::backoffice
