#pragma once

#include <vector>

#include <QDialog>

#include "backoffice/finance/bankfiles/deposit_invoices.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// "Notas Fiscais": the service invoices an unidentified deposit pays. The caller reads `Notas()` after OK.
class TFormInformarNota : public QDialog
{
public:
    explicit TFormInformarNota(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QLineEdit *edtNumNota;
    QPushButton *btnAdicionar;
    QPushButton *btnRemover;
    QPushButton *btnOK;
    QTableWidget *DBGridNotas;

    int iIDCliente = 0;

    void btnAdicionarClick();
    void btnRemoverClick();
    void btnOKClick();
    const std::vector<TNotaServico> &Notas() const { return m_notas; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    platform::db::Connection &conexao() const;
    void mostraNotas();

    platform::db::Connection *m_conexao;
    std::vector<TNotaServico> m_notas;
};

// Both windows in the form registry ("TFormConciliacao_Importar", "TFormInformarNota").
void InstalaFormulariosExtrato();

} // namespace tavil::backoffice
