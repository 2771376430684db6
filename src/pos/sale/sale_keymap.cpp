/*
 * Turns one key press into the actions whose rules accept it. The rules are a fixed table of
 * condition and action pairs, and one loop walks it from top to bottom without stopping at a
 * match, so a key can give several actions or none. Both public functions share that loop: one
 * feeds it a fixed state and an empty executor, the other the caller's live state and executor.
 * Nothing is remembered between keys.
 */
#include "pos/sale/sale_keymap.h"

#include <array>

namespace tavil::pos {

namespace {

// The key as the rules see it; `gradeOcultada`: an earlier rule of this key hid the search grid.
struct Entrada
{
    int t;
    Qt::KeyboardModifiers m;
    bool gradeOcultada;
};

using Condicao = bool (*)(const EstadoTeclado &, const Entrada &);

// The condition is a plain function pointer, so a rule's lambda cannot capture: whatever it needs
// has to come in through the state or the Entrada.
struct Regra
{
    Condicao condicao;
    AcaoTecla acao;
};

Qt::KeyboardModifiers semTeclado(Qt::KeyboardModifiers mods)
{
    // Drops flags such as the keypad one, which Qt can add to a key and which would break the
    // exact comparison in soAlt.
    return mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool soAlt(Qt::KeyboardModifiers mods)
{
    // Equality, not a bit test: Ctrl+Alt+P is refused.
    return semTeclado(mods) == Qt::AltModifier;
}

// The rules in the order they are tested.
const std::array<Regra, 19> &regras()
{
    // The size is written by hand: a new rule needs it raised, and a size larger than the list
    // would leave a null condition for the loop to call.
    static const std::array<Regra, 19> tabela{{
        {[](const EstadoTeclado &e, const Entrada &k) { return k.t == Qt::Key_Escape && e.gradeVisivel; },
         AcaoTecla::OcultaGrade},
        // ESC with the grid shown only hides it: a second ESC reaches the button.
        {[](const EstadoTeclado &e, const Entrada &k) {
             // Once the first rule has run, the grid already reads as hidden, so gradeVisivel
             // alone would let this rule match in the same key press; gradeOcultada stops it.
             return k.t == Qt::Key_Escape && !e.gradeVisivel && !k.gradeOcultada;
         },
         AcaoTecla::Esc},
        {[](const EstadoTeclado &, const Entrada &k) { return k.t == Qt::Key_F1; }, AcaoTecla::F1},
        {[](const EstadoTeclado &e, const Entrada &k) { return k.t == Qt::Key_F2 && e.f2Ativo(); },
         AcaoTecla::F2},
        {[](const EstadoTeclado &e, const Entrada &k) {
             // The F3 rule below ignores modifiers, so it is tested for Ctrl+F3 too and must stay
             // after this one.
             return k.t == Qt::Key_F3 && (k.m & Qt::ControlModifier) && e.vendaAtiva();
         },
         AcaoTecla::FinalizaRapido},
        {[](const EstadoTeclado &e, const Entrada &k) { return k.t == Qt::Key_F3 && e.vendaAtiva(); },
         AcaoTecla::F3},
        {[](const EstadoTeclado &e, const Entrada &k) { return k.t == Qt::Key_F4 && e.vendaAtiva(); },
         AcaoTecla::F4},
        {[](const EstadoTeclado &e, const Entrada &k) { return k.t == Qt::Key_F6 && e.vendaAtiva(); },
         AcaoTecla::F6},
        {[](const EstadoTeclado &e, const Entrada &k) { return k.t == Qt::Key_F8 && e.vendaAtiva(); },
         AcaoTecla::F8},
        {[](const EstadoTeclado &e, const Entrada &k) { return k.t == Qt::Key_F8 && !e.vendaAtiva(); },
         AcaoTecla::Sobre},
        {[](const EstadoTeclado &e, const Entrada &k) { return k.t == Qt::Key_F9 && e.emVenda; },
         AcaoTecla::F9},
        {[](const EstadoTeclado &e, const Entrada &k) { return k.t == Qt::Key_F9 && !e.emVenda; },
         AcaoTecla::MenuCaixa},
        {[](const EstadoTeclado &e, const Entrada &k) { return k.t == Qt::Key_F10 && !e.emVenda; },
         AcaoTecla::Configuracoes},
        {[](const EstadoTeclado &e, const Entrada &k) { return k.t == Qt::Key_F7 && !e.emVenda; },
         AcaoTecla::Vendas},
        {[](const EstadoTeclado &e, const Entrada &k) {
             return k.t == Qt::Key_F11 && !e.emVenda && e.recebimentoAtivo;
         },
         AcaoTecla::Recebimento},
        {[](const EstadoTeclado &e, const Entrada &k) { return k.t == Qt::Key_F12 && !e.emVenda; },
         AcaoTecla::Gaveta},
        {[](const EstadoTeclado &, const Entrada &k) { return k.t == Qt::Key_Insert; },
         AcaoTecla::Importacao},
        {[](const EstadoTeclado &, const Entrada &k) { return k.t == Qt::Key_P && soAlt(k.m); },
         AcaoTecla::TabelaPreco},
        {[](const EstadoTeclado &e, const Entrada &k) {
             return k.t == Qt::Key_C && soAlt(k.m) && e.cotacoesDisponiveis;
         },
         AcaoTecla::Cotacoes},
    }};
    return tabela;
}

template <typename Estado, typename Executa>
std::vector<AcaoTecla> percorre(Estado estado, int tecla, Qt::KeyboardModifiers mods, Executa executa)
{
    std::vector<AcaoTecla> feitas;
    bool escondeuGrade = false;
    for (const Regra &regra : regras()) {
        const EstadoTeclado agora = estado();
        if (!regra.condicao(agora, Entrada{tecla, mods, escondeuGrade}))
            continue;
        if (regra.acao == AcaoTecla::OcultaGrade)
            escondeuGrade = true;
        executa(regra.acao);
        feitas.push_back(regra.acao);
    }
    return feitas;
}

} // namespace

std::vector<AcaoTecla> AcoesDaTecla(const EstadoTeclado &estado, int tecla, Qt::KeyboardModifiers mods)
{
    // With a sale open, Ctrl+F3 gives FinalizaRapido and F3; with none open the list is empty.
    return percorre([&] { return estado; }, tecla, mods, [](AcaoTecla) {});
}

std::vector<AcaoTecla> DespachaTecla(const std::function<EstadoTeclado()> &estado, int tecla,
                                     Qt::KeyboardModifiers mods,
                                     const std::function<void(AcaoTecla)> &executa)
{
    return percorre(estado, tecla, mods, executa);
}

} // namespace tavil::pos
