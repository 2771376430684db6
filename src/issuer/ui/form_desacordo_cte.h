#pragma once

#include <functional>

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::issuer {

// "Desacordo CTe": the store, as the taker of a transport service, tells the authority that the CT-e
// issued for it is wrong (event 610110). The key is typed in `edChaveCTe` or read from a CT-e file
// ("..."); "&Processar Desacordo" (the default button: Enter in the key) checks it, sends the event through a
// CT-e component configured from Fiscor's NF-e settings and records a registered event in TB_DESACORDO_CTE,
// whose rows the grid lists.
class TfrmDesacordoCTe : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDesacordoCTe(platform::db::Connection &conexao, QWidget *parent = nullptr);

    QLineEdit *edChaveCTe;
    QPushButton *btnArquivoCTe;    // "..."
    QPushButton *btnProcessar;     // "&Processar Desacordo"
    QTableWidget *DBGridDesacordo; // ID, Chave, Data, Protocolo

    // Asks for the CT-e file, starting in the folder given; empty: none chosen. Default: the file dialog.
    std::function<QString(const QString &pastaInicial)> EscolheArquivoCTe;

    // "...": the key of the first CT-e of the chosen file, without its "CTe" prefix.
    void ArquivoCTeClick();
    // "&Processar Desacordo".
    void ProcessarClick();
    // Reads the rows of TB_DESACORDO_CTE again.
    void AbreLista();

private:
    void avisa(const QString &texto, bool alerta = false);

    platform::db::Connection &m_conexao;
};

} // namespace tavil::issuer
