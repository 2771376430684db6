#pragma once

#include <functional>
#include <memory>

#include <QDialog>

#include "platform/dataset/client_dataset.h"
#include "shared/routines/registrations/ui/intermediary_dialog.h"
#include "shared/routines/registrations/ui/intermediary_registration.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class DataSource;
}
namespace tavil::platform::ui {
class DBGrid;
}

// The small dialogs of the sale invoice window.
namespace tavil::backoffice::sale {

// "Veículos da transportadora": the vehicles registered for the carrier; OK takes the current row.
class TFormVeiculos : public QDialog
{
    Q_OBJECT
public:
    TFormVeiculos(platform::db::Connection &conexao, int idTransportadora, QWidget *parent = nullptr);
    ~TFormVeiculos() override;
    platform::dataset::ClientDataSet CDSALTERACAO;
    platform::ui::DBGrid *dbgVeiculos = nullptr;
    QPushButton *btngravar = nullptr;

private:
    std::unique_ptr<platform::dataset::DataSource> m_ds;
};

// The origin of a complementary invoice: the invoices found by number; OK checks that the chosen one is not
// already complemented by a live invoice.
class TFormNFVenda_Pesquisa_Origem : public QDialog
{
    Q_OBJECT
public:
    TFormNFVenda_Pesquisa_Origem(platform::db::Connection &conexao, QWidget *parent = nullptr);
    ~TFormNFVenda_Pesquisa_Origem() override;

    // The invoices numbered `numero` (the origin already linked to a reopened complement).
    void ConsultaNFPorId(int numero);
    void maskPesquisaKeyPress(int key);
    void btnGravarClick();
    // The chosen origin and purpose ("2" complement, "3" adjustment).
    int IdOrigem() const;
    int NumeroOrigem() const;
    QString Finalidade() const;
    void DefineFinalidade(const QString &finalidade);

    platform::dataset::ClientDataSet CDSALTERACAO;
    QLineEdit *maskPesquisa = nullptr;
    platform::ui::DBGrid *DBGrid1 = nullptr;
    QComboBox *cbxFinalidade = nullptr;
    QPlainTextEdit *redtINF_ADIC = nullptr;
    QPushButton *btnGravar = nullptr;

private:
    void AtualizaBotao();
    platform::db::Connection &m_conexao;
    std::unique_ptr<platform::dataset::DataSource> m_ds;
};

// "Intermediador/Marketplace" of the invoice: the shared dialog, whose "Novo/Alterar cadastro" opens the
// intermediaries' registration of the form registry.
using shared::TFormNFeIntermediador;

// The purchase commitment note of a sale to a public body: commitment note, order and contract.
class TfmCompraNotaEmpenho : public QDialog
{
    Q_OBJECT
public:
    explicit TfmCompraNotaEmpenho(QWidget *parent = nullptr);
    QLineEdit *edtNotaEmpenho = nullptr, *edtPedido = nullptr, *edtContrato = nullptr;
};

} // namespace tavil::backoffice::sale
