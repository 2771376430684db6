#pragma once

#include <optional>

#include "backoffice/documents/purchase/rules/pesquisa_fornecedor.h"
#include "backoffice/documents/purchase/ui/parte_nfcompra.h"
#include "platform/dataset/client_dataset.h"

class QAction;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tavil::platform::ui {
class DBGrid;
}

namespace tavil::backoffice {
class TFormCadFornecedores;
}

namespace tavil::backoffice::purchase_form {

// The supplier of the purchase window: the search edit (code, phone, CPF/CNPJ or name) with its list and
// search modes, "Alterar cadastro" and "Novo", and the chosen supplier's document, address, city and state.
// Leaving the panel settles the supplier (a customer with the typed document offered as one, the invoice
// checked for a duplicate, the customer of the supplier's document found). The window routes the panel's
// keys to FiltraTecla.
class TSecaoFornecedorNFCompra : public TParteNFCompra
{
public:
    // Builds the search panel and its buttons into `corpo` (the supplier section's body); the displays
    // come after the dates (MontaExibicao), in the window's tab order.
    TSecaoFornecedorNFCompra(const TContextoParteNFCompra &contexto, QWidget *corpo);
    void MontaExibicao(QWidget *corpo);

    // Searches the typed text; true when one supplier matched and was settled (no duplicate invoice).
    bool PesquisaFornecedor(bool nomeFantasia = false);
    // The list's row chosen (Enter, double-click): as if its code were typed, then the section's exit step.
    void EscolheFornecedorDaLista();
    // Settles the typed or chosen supplier; in a purchase, the invoice CFOP then follows its state. In a
    // customer's return the returned documents and their delivery state decide the CFOP instead.
    void PanelFornecedorExit();
    // Set by the customer's return while it settles the customer as the supplier.
    bool devolucaoEmCurso = false;
    void btnFornecedorAlterarClick();
    // "Novo", the menu's "Novo fornecedor..." and Insert in the edit: the supplier registration (its product
    // searches in the window's search mode); the new one is searched as typed. Nothing while the button is
    // disabled (no right on the supplier registration).
    void NovoFornecedorClick();
    void MostraGradeFornecedor(bool sim);
    // The search mode checked in the menu (the line-item editor searches the same way).
    std::optional<TModoPesquisa> ModoPesquisa() const;
    // The panel's keys (true: the key was consumed).
    bool FiltraTecla(QObject *objeto, QKeyEvent *tecla);

    QWidget *PanelFornecedor = nullptr;
    QLineEdit *EditFornecedor = nullptr;
    platform::ui::DBGrid *DBGridFornecedor = nullptr;
    QPushButton *btnFornecedorAlterar = nullptr, *BitBtnNovoFornecedor = nullptr;
    QAction *mniCampoInteiro = nullptr, *mniComecandoCom = nullptr, *mniContendo = nullptr;
    // "Novo fornecedor..." of the search menu (Insert in the edit does the same).
    QAction *mniNovoFornecedor = nullptr;
    QLineEdit *EditCNPJ = nullptr, *EditEndereco = nullptr, *EditCidade = nullptr, *EditUF = nullptr,
              *EditBairro = nullptr, *EditCEP = nullptr, *EditIE = nullptr, *EditFone = nullptr;
    platform::dataset::ClientDataSet cdsFornecedor;

private:
    bool DevolucaoDeCliente() const;
    void EscolheFornecedorAtual();
    // The registration's product searches in the window's search mode.
    void PassaModoPesquisa(TFormCadFornecedores &cadastro) const;
};

// "Foi encontrado mais de um fornecedor para o CPF/CNPJ da venda selecionada.…": the document's CPF/CNPJ
// named more than one supplier and the user is told to check the one taken.
void AvisaVariosFornecedores();

} // namespace tavil::backoffice::purchase_form
