// The sale screen's settings command: the fields the settings window reads and sets go there and back.
#include "pos/sale/ui/main_screen.h"

#include "pos/settings/supervisor_rules.h"
#include "pos/settings/ui/settings_form.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/parameters/document_routines.h"

namespace tavil::pos {

namespace {

// The station settings' fields the settings window reads and sets, with their names there.
struct TParFlag
{
    // A pair of member pointers names the same setting on both sides, so one table serves the copy
    // into the window's fields and the copy back.
    bool TConfiguracoesEstacao::*estacao;
    bool TCamposTelaVenda::*campo;
};
// A new on/off setting needs just one row here to travel both ways; without it the window would
// show the field's default and its change would be lost.
constexpr TParFlag kFlags[] = {
    {&TConfiguracoesEstacao::bBalanca, &TCamposTelaVenda::bBalanca},
    {&TConfiguracoesEstacao::bSolicitaQtd, &TCamposTelaVenda::bSolicitaQtd},
    {&TConfiguracoesEstacao::bSolicitaVendedor, &TCamposTelaVenda::bSolicitaVendedor},
    {&TConfiguracoesEstacao::bFotoProduto, &TCamposTelaVenda::bFotoProduto},
    {&TConfiguracoesEstacao::bIgnoraF2, &TCamposTelaVenda::bIgnoraF2},
    {&TConfiguracoesEstacao::bOcultaTrocoSimples, &TCamposTelaVenda::bOcultaTrocoSimples},
    {&TConfiguracoesEstacao::bImprimir_NFCe, &TCamposTelaVenda::bImprimir_NFCe},
    {&TConfiguracoesEstacao::bBloquear_Alter_Importacao, &TCamposTelaVenda::bBloquear_Alter_Importacao},
    {&TConfiguracoesEstacao::bManter_Vendedor_Importacao, &TCamposTelaVenda::bManter_Vendedor_Importacao},
    {&TConfiguracoesEstacao::bUsarTab_Preco_Manual, &TCamposTelaVenda::bUsarTab_Preco_Manual},
    {&TConfiguracoesEstacao::bUsarTab_Preco_Cliente, &TCamposTelaVenda::bUsarTab_Preco_Cliente},
    {&TConfiguracoesEstacao::bComposicao_Auto, &TCamposTelaVenda::bComposicao_Auto},
};
struct TParTexto
{
    QString TConfiguracoesEstacao::*estacao;
    QString TCamposTelaVenda::*campo;
};
// The text settings need their own table because a member pointer carries the field's type.
constexpr TParTexto kTextos[] = {
    {&TConfiguracoesEstacao::sTipoPesquisaProduto, &TCamposTelaVenda::sTipoPesquisaProduto},
    {&TConfiguracoesEstacao::sImportarServicos, &TCamposTelaVenda::sImportarServicos},
};

} // namespace

// The guarded way into the settings: no open sale, no gerandoNFCe5949, and a supervisor or a
// supervisor's authorisation. abreConfiguracoes itself checks none of this, so its other callers
// answer for their own conditions.
void TFormPrincipal::ConfiguracoesClick(const QString &pagina)
{
    if (bCupomAberto || gerandoNFCe5949())
        return;
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    // Employee 0 counts as a supervisor without a database lookup.
    const bool supervisor = IdFuncionario == 0 || shared::FuncionarioSupervisor(conexao, IdFuncionario);
    if (!supervisor && !AutorizacaoSupervisor(OperacaoGeral))
        return;
    abreConfiguracoes(pagina, false);
    // Runs after the window closes, whether it was accepted or cancelled.
    VerificaFechamentoObrigatorio();
}

void TFormPrincipal::mnConfiguracoesClick()
{
    abreConfiguracoes(QString::fromLatin1(paginas::Geral), false);
}

// Copies the screen's fields into campos, lets the window work on them and takes them back only on
// acceptance. somenteContingencia limits the window to its contingency part.
void TFormPrincipal::abreConfiguracoes(const QString &pagina, bool somenteContingencia)
{
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    const bool supervisor = IdFuncionario == 0 || shared::FuncionarioSupervisor(conexao, IdFuncionario);
    TCamposTelaVenda campos;
    for (const TParFlag &p : kFlags)
        campos.*p.campo = Configuracoes.*p.estacao;
    for (const TParTexto &p : kTextos)
        campos.*p.campo = Configuracoes.*p.estacao;
    campos.sPadrao_EtiquetaBal = sPadrao_EtiquetaBal;
    campos.bControleMesa = bControleMesa;
    campos.bBrask_AgruparItens = bBrask_AgruparItens;
    campos.iIDUltimoVendedor = iIDUltimoVendedor;
    // From here to iCaixa the values are for the window's information: they are not copied back
    // after it closes.
    campos.idFuncionarioAtual = IdFuncionario;
    campos.bFuncionarioSupervisor = supervisor;
    campos.bModoRestaurante = Configuracoes.bBraskNovo;
    campos.iCaixa = iCaixa;

    TFormConfiguracoes form(conexao, campos, this);
    // The page, the restriction and the two callbacks must be set before executaModal, which
    // returns only when the window is closed.
    form.sPanelAtivo = pagina;
    if (somenteContingencia)
        form.SomenteContingencia();
    // The scheme pictures of the page "Geral" apply their scheme to this screen.
    form.atribuiEsquema = [this](const QString &arquivo) { NFCE_AtribuiEsquema(arquivo); };
    // The contingency page's start or end is seen by the sale screen at once.
    form.verificaContingencia = [this](bool saiu) { VerificaContingencia(saiu); };
    // On a cancel campos is dropped, so its edits do not reach the screen. What the callbacks did
    // while the window was open is not undone here.
    if (m_ganchos.executaModal(form) == QDialog::Accepted) {
        for (const TParFlag &p : kFlags)
            Configuracoes.*p.estacao = campos.*p.campo;
        for (const TParTexto &p : kTextos)
            Configuracoes.*p.estacao = campos.*p.campo;
        sPadrao_EtiquetaBal = campos.sPadrao_EtiquetaBal;
        bControleMesa = campos.bControleMesa;
        bBrask_AgruparItens = campos.bBrask_AgruparItens;
        iIDUltimoVendedor = campos.iIDUltimoVendedor;
        // The footer is arranged after the copy back, so that it follows the accepted values.
        OrganizaRodapeTabelaPreco();
        Proc_OraganizaLabelsRodape();
    }
    // The environment, the CF-e mode and the settings read again; a contingency note sent goes.
    VerificaTipoCFe();
    // Outside the acceptance test, so the settings are reloaded after a cancel too.
    Carrega_Configuracoes();
    VerificaAvisoContingencia();
}

} // namespace tavil::pos
