#pragma once

#include <QString>

#include "shared/payments/tef/tef_gerenciadores.h"
#include "shared/routines/ui/padrao_cadastro_grid.h"

class QCheckBox;
class QComboBox;

// "Gerenciadores TEF": the TEF managers the card chooser offers, with their kind, status and order.
namespace tavil::shared::tef {

class TFCadGerenciadoresTEF : public TFormPadraoCadastroGrid
{
    Q_OBJECT
public:
    explicit TFCadGerenciadoresTEF(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QCheckBox *dbchkSTATUS;
    QLabel *lblGerenciador;
    QComboBox *cbbGERENCIADOR;
    QPushButton *BitBtn3; // up
    QPushButton *BitBtn6; // down

    void FormCreate() override;
    void FormShow() override;
    void DBGridCadastroDblClick() override;
    void BitBtnIncluirClick() override;
    void BitBtnOKFichaClick() override;
    void BitBtnExcluirClick() override;
    void BitBtn3Click();
    void BitBtn6Click();
    void cbbGERENCIADORChange();
    void dsCadastroDataChange();

    // Loads the grid and puts the cursor on the description (or on the record number).
    void ReabreClientDataSet(const QString &descricao = QString(), int linha = 0);

private:
    void Move(int passo);
    platform::db::Connection &conexao() const;
    platform::db::Connection *m_conexao;
};

} // namespace tavil::shared::tef
