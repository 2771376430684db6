#pragma once

#include <functional>
#include <optional>

#include "backoffice/registrations/products/ui/product_form_tab.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tavil::backoffice {

// The product form's "Seriais" tab over the form's record: the current identifier's serials with "Incluir"
// and "Alterar" (the number asked; `numero` given: taken without asking), "Excluir", "Imprimir" (the serial
// history report) and "Pesquisar serial:" with "Campo inteiro" (run by its button and by Enter; a search by a
// part of the number goes on to the next serial). The rows are kept on the record and stored by the form's
// save.
class TAbaSeriaisProduto : public TAbaProduto
{
    Q_OBJECT
public:
    // What the tab asks of the form (every tab shows the record again after a serial is added or removed:
    // the quantity follows the serials).
    using Ligacoes = TLigacoesAbaProduto;

    TAbaSeriaisProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro, Ligacoes ligacoes,
                       QWidget *parent = nullptr);

    QTableWidget *gridSeriais = nullptr;
    QLineEdit *edtBuscaSerial = nullptr;
    QCheckBox *chbxCampoInteiro = nullptr;
    QPushButton *BitBtnimprimeSeriais = nullptr;
    QPushButton *BitBtnIncluirSeriais = nullptr, *BitBtnAlterarSeriais = nullptr,
                *BitBtnExcluirSeriais = nullptr;

    // The serials of the current identifier again.
    void mostra();
    void btnIncluirSerialClick(const std::optional<QString> &numero = std::nullopt);
    void btnAlterarSerialClick(const std::optional<QString> &numero = std::nullopt);
    void btnExcluirSerialClick();
    void SpeedButtonProcuraSerialClick();
    void BitBtnimprimeSeriaisClick();
    // "Alterar" and "Excluir" follow the current serial.
    void DSEST_SERIALDataChange();
    // A key pressed in the serial list: Insert adds, Delete removes, Enter goes to "Pesquisar serial:", Tab
    // and Down on the last serial are swallowed. True when the key was taken.
    bool DBGridEst_produtoKeyDown(int tecla, Qt::KeyboardModifiers modificadores);

private:
    // A serial search by a part of the number is under way (the next one finds the next serial).
    bool m_consultaSerial = false;
};

} // namespace tavil::backoffice
