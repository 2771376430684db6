#pragma once

#include <functional>
#include <vector>

#include <QtCore/qnamespace.h>

// The sale screen's key map without widgets: a key with its modifiers, in the screen's state, becomes the
// actions its rules call. The rules are tested in order, each on its own (Ctrl+F3 matches two rules); a
// rule whose condition fails is a refusal without a message.
namespace tavil::pos {

enum class AcaoTecla {
    OcultaGrade,    // ESC with the product search grid shown
    Esc,            // ButtonESCClick
    F1,             // shortcut help
    F2,             // open a sale
    FinalizaRapido, // Ctrl+F3: quick finishing asked, then F3
    F3,             // finish the sale
    F4,             // cancel the last item
    F6,             // cancel the sale
    F8,             // discount or surcharge on the next item
    Sobre,          // F8 free: the about window
    F9,             // unit value of the next item
    MenuCaixa,      // F9 free: the register menu
    Configuracoes,  // F10
    Vendas,         // F7: issued sales
    Recebimento,    // F11: receiving accounts
    Gaveta,         // F12: the cash drawer after the supervisor's password
    Importacao,     // Insert: document import
    TabelaPreco,    // Alt+P: manual price-table choice
    Cotacoes,       // Alt+C: quotations
};

// What the rules look at, read again before every rule.
struct EstadoTeclado
{
    bool emVenda = false;             // bCupomAberto
    bool gradeVisivel = false;        // DBGridProdutos shown
    bool recebimentoAtivo = false;    // imgRecebimento enabled
    bool cotacoesDisponiveis = false; // EXIBIR_COTACOES "S" and open quotations exist

    // The buttons' enabled state as CupomAberto sets it.
    bool f2Ativo() const { return !emVenda; }
    bool vendaAtiva() const { return emVenda; } // F3, F4, F6, F8
};

// The actions the key calls in a fixed state (no action changes it): the table view of the map.
std::vector<AcaoTecla> AcoesDaTecla(const EstadoTeclado &estado, int tecla, Qt::KeyboardModifiers mods);

// Runs the key: every rule is tested on the state as it is at that moment, so an action that changed it
// (a Ctrl+F3 that finished the sale) decides the later rules. Answers the actions run.
std::vector<AcaoTecla> DespachaTecla(const std::function<EstadoTeclado()> &estado, int tecla,
                                     Qt::KeyboardModifiers mods,
                                     const std::function<void(AcaoTecla)> &executa);

} // namespace tavil::pos
