#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "backoffice/registrations/products/product_record.h"
#include "backoffice/registrations/products/product_tax_fields.h"
#include "backoffice/registrations/tax/fiscal_settings.h"

namespace tavil::platform::db {
class Connection;
}

// The rules of the product form's remaining fields without widgets: the lists of the CST, CSOSN, CST IPI
// and service-code combos, the chart-of-accounts search, the MVA per state of an identifier, the reference
// unit's checks and the conditions of the tax-rule query by bar code ("Consultar EAN").
namespace tavil::backoffice {

// --- combo lists (code and description, by code)
std::vector<TCodigoDescricao> ListaCSTICMS(platform::db::Connection &conexao);     // TB_CST_SIS
std::vector<TCodigoDescricao> ListaCSOSN(platform::db::Connection &conexao);       // TB_CSOSN_SIS
std::vector<TCodigoDescricao> ListaCSTIPI(platform::db::Connection &conexao);      // TB_CST_IPI_SIS
std::vector<TCodigoDescricao> ListaServicosLST(platform::db::Connection &conexao); // TB_EST_SERVICO_SIS
std::vector<TCodigoDescricao> ListaCENQ(platform::db::Connection &conexao);        // TB_CENQ_IPI_SIS
// The goods' origins of the NF-e layout, 0 to 8.
std::vector<TCodigoDescricao> ListaOrigens();
// The index of the first item whose code the stored code begins (-1 for an empty code or none).
// The look-ups of the first tab: groups, the subgroups of a group (none without a group), active
// suppliers, exit CFOPs (first digit 5) and the ICMS relief reasons; the code is the key as text.
std::vector<TCodigoDescricao> ListaGrupos(platform::db::Connection &conexao);
std::vector<TCodigoDescricao> ListaSubGrupos(platform::db::Connection &conexao, int idGrupo);
std::vector<TCodigoDescricao> ListaFornecedoresAtivos(platform::db::Connection &conexao);
std::vector<TCodigoDescricao> ListaCFOPSaida(platform::db::Connection &conexao);
std::vector<TCodigoDescricao> ListaMotivosDesoneracao(platform::db::Connection &conexao);

// Another identifier already uses the reference (a warning only: "Esta referência já está sendo utilizada em
// outro produto.").
bool ReferenciaEmOutroProduto(platform::db::Connection &conexao, const QString &referencia, int idIdentificador);

// A promotion time as typed in its "99:99" edit: the unfilled positions become "0"; `valido` tells whether
// the result is a time of day ("Horário inválido!" otherwise).
QString HorarioPromocao(const QString &digitado, bool *valido);

int IndiceCodigo(const std::vector<TCodigoDescricao> &lista, const QString &codigo);

// --- chart of accounts ("Conta:")
struct TContaPlano
{
    int idCtaPla = 0;
    QString descricao, codConta;
};
// The active revenue and expense accounts (code beginning with "3" or "4") whose description begins with the
// text (every one for an empty text), by code.
std::vector<TContaPlano> PesquisaPlanoContas(platform::db::Connection &conexao, const QString &texto);
// The account taken at once: the first row when the text is not empty and equals its description.
std::optional<TContaPlano> ContaExata(const std::vector<TContaPlano> &contas, const QString &texto);
// The description of an account (empty when none).
QString DescricaoPlanoConta(platform::db::Connection &conexao, int idCtaPla);
// Leaving the account panel: an empty text asks for the account; a text that differs (in upper case) from
// the chosen account's description is searched again (`pesquisar`).
struct TSaidaPlanoConta
{
    QString aviso;
    bool pesquisar = false;
};
TSaidaPlanoConta SaidaPlanoConta(const QString &texto, const QString &descricaoEscolhida);

// --- MVA per state
// The issuer's state (V_EMITENTE.UF).
QString UFEmitente(platform::db::Connection &conexao);
// The row the MVA-per-state form edits: the stored TB_EST_MVA_UF row of the identifier, or a new one with the
// product's MVA in the issuer's state.
MVAPorEstado MVAParaEdicao(platform::db::Connection &conexao, int idIdentificador, Currency mvaProduto,
                           const QString &ufEmitente);

// --- reference unit (ordinals 0 to 6 as UnidadeReferenciaParaTexto)
// OK's checks: the message and the control to focus ("edtQuantidade" or "cbUnidade"), or nothing.
std::optional<std::pair<QString, QString>> ValidaUnidadeReferencia(Currency quantidade, int unidade);

// --- "Consultar EAN"
// Why the tax-rule query by the goods row's bar code does not run (the information message), or nothing:
// "Consultar" unticked, no bar code, no band configured (IMENDES_COD_FAIXA), a weighed-product code.
std::optional<QString> ImpedimentoConsultaEAN(const TItemProduto &item, const QString &codFaixa);

// The form's keys. The kinds of control they tell apart: a bound edit, a plain edit with its own Enter (the
// searches), a multi-line text, a grid, a check box, the two "Ativo" boxes, a combo (its list open or not), a
// button and any other control.
enum class ControleTecla { Edit, EditSimples, Texto, Grade, CaixaMarcacao, CaixaAtivo, Combo, ComboAberto, Botao, Outro };
enum class AcaoTecla { Nenhuma, ProximoControle, ControleAnterior };
// Enter moves to the next control except in buttons, plain edits, multi-line texts, grids, check boxes other
// than "Ativo" and an open combo; Up and Down move to the next and previous control from any edit.
AcaoTecla AcaoTeclaFormularioProduto(int tecla, ControleTecla controle);
// Enter in the notes: the first inserts a line (false), a second one right after it moves to the next control
// (true); any other key clears `primeiroEnter`.
bool EnterMudaDeControleNoTexto(int tecla, bool &primeiroEnter);
// A typed character the description and the notes refuse (" & < > | and the Latin-1 signs of XML texts).
bool CaractereRecusadoDigitado(const QString &textoTecla);
// A key typed in the serial grid's "Composição" column: only the letters of a serial status, A and I (given
// upper-cased), Backspace and Enter pass (their text is returned); any other key is refused (nothing).
std::optional<QString> TeclaColunaComposicaoSerial(int tecla, const QString &textoTecla);
// The tip of a description holding refused characters (pasted): title "Verifique", text "Caracteres inválidos
// encontrados"; nothing for a clean text.
std::optional<std::pair<QString, QString>> DicaCaracteresDescricao(const QString &descricao);

} // namespace tavil::backoffice
