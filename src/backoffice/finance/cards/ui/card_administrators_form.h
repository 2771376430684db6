#pragma once

#include "platform/dataset/client_dataset.h"
#include "shared/routines/ui/padrao_cadastro_grid.h"

class QLineEdit;

namespace tavil::platform::ui {
class TKvNumEdit;
}

namespace tavil::backoffice {

struct TClienteAdministradora;

// "Cadastro de Administradoras de Cartão": the administrators in a grid ("Descrição", "Cliente"), the
// record panel with the description, the customer that stands for the company ("Cliente:", searched by
// code, document or the start of the name, a picker under it when several match) and the credit and
// debit fees.
class TformCadAdministradorasCartao : public shared::TFormPadraoCadastroGrid
{
    Q_OBJECT
public:
    explicit TformCadAdministradorasCartao(QWidget *parent = nullptr,
                                           platform::db::Connection *conexao = nullptr);
    ~TformCadAdministradorasCartao() override;

    QLineEdit *EditNomeCliente;
    platform::ui::DBGrid *DBGridClientes;
    platform::dataset::ClientDataSet cdsClientes;
    platform::dataset::DataSource *dsClientes;
    platform::ui::TKvNumEdit *KvNedtTaxaCredito;
    platform::ui::TKvNumEdit *KvNedtTaxaDebito;
    QString sOldNomeCliente;

    void FormCreate() override;
    void FormShow() override;
    void BitBtnIncluirClick() override;
    void DBGridCadastroDblClick() override;
    void BitBtnOKFichaClick() override;
    void BitBtnExcluirClick() override;
    void EditNomeClienteEnter();
    void EditNomeClienteExit();
    void DBGridClientesCellClick();
    bool DBGridClientesKeyDown(QKeyEvent *event);

private:
    platform::db::Connection &conexao() const;
    void BuscaClienteAdministradora(const QString &texto);
    void mostraClientes(const std::vector<TClienteAdministradora> &clientes);
    void CarregaLista(int linha);
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    platform::db::Connection *m_conexao;
};

} // namespace tavil::backoffice
