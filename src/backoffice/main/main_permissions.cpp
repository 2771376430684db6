/*
 * Turns an employee's module rights into a map from item name to enabled or not. Two fixed lists
 * say which items hang on which module, and OpcoesPermitidasUsuario walks them, asking the shared
 * rights routine for the flags. The lists share no item, so no entry of the map overwrites
 * another.
 */
#include "backoffice/main/main_permissions.h"

#include "shared/routines/browse/module_rights.h"

namespace tavil::backoffice {

const QList<ItensModulo> &ItensPorModulo()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. An item added here is picked up by OpcoesPermitidasUsuario without further change.
    static const QList<ItensModulo> itens{
        {1,
         {QStringLiteral("Clientes1"), QStringLiteral("PopClientes"), QStringLiteral("ImageButtonClientes")}},
        {2,
         {QStringLiteral("Fornecedores1"), QStringLiteral("PopFornecedores"),
          QStringLiteral("ImageButtonFornecedores")}},
        {3,
         {QStringLiteral("Estoque1"), QStringLiteral("TabelasdePrecos1"),
          QStringLiteral("PopTabelasdePrecos"), QStringLiteral("PopEstoque"),
          QStringLiteral("ImageButtonEstoque")}},
        {5, {QStringLiteral("NFdeVenda1"), QStringLiteral("ImageButtonNFVenda")}},
        {6, {QStringLiteral("NFdeCompra1"), QStringLiteral("ImageButtonCompras")}},
        {30, {QStringLiteral("mniCompra_Cotacao"), QStringLiteral("OrdemdeCompra1")}},
        {7, {QStringLiteral("MovimentoDiario1")}},
        {8, {QStringLiteral("Bancos1"), QStringLiteral("ImageButtonBancos")}},
        {10, {QStringLiteral("ContasaReceber1"), QStringLiteral("ImageButtonCtasReceber")}},
        {11, {QStringLiteral("ContasaPagar1"), QStringLiteral("ImageButtonCtasPagar")}},
        {12, {QStringLiteral("Funcionarios1"), QStringLiteral("PopFuncionarios")}},
        {13, {QStringLiteral("DescontosdeFuncionarios1")}},
        {14, {QStringLiteral("Cadastros1"), QStringLiteral("ImageButtonCadastros")}},
        {15, {QStringLiteral("Configuracoes1"), QStringLiteral("ImageButtonConfiguracoes")}},
        {16, {QStringLiteral("ImageButtonBackup")}},
        {19, {QStringLiteral("Caixa1"), QStringLiteral("ImageButtonCaixa")}},
        {25, {QStringLiteral("ChequesPreDatados1"), QStringLiteral("ImageButtonChequesPre")}},
        {40, {QStringLiteral("ImageButtonDashboard")}},
    };
    return itens;
}

const QStringList &ItensCadastroCompleto()
{
    static const QStringList itens{QStringLiteral("Parcelamentos1"),   QStringLiteral("PlanodeContas1"),
                                   QStringLiteral("CentrodeCustos1"),  QStringLiteral("CentrodeCustos2"),
                                   QStringLiteral("PopParcelamentos"), QStringLiteral("PopPlanodeContas")};
    return itens;
}

QHash<QString, bool> OpcoesPermitidasUsuario(int idFuncionario)
{
    QHash<QString, bool> estado;
    for (const ItensModulo &m : ItensPorModulo()) {
        // Employee 0 is settled before the rights are read. For the others, anything but "no
        // access" opens the items, so partial rights are enough here.
        const bool aberto =
            idFuncionario == 0 ||
            shared::PermissoesFuncionarioModulo(idFuncionario, m.modulo) != QLatin1String(shared::kSemAcesso);
        for (const QString &item : m.itens)
            estado.insert(item, aberto);
    }
    // Module 14 is tested again with a stricter rule: with flags "10000000" Cadastros1 is open,
    // but Parcelamentos1 stays closed.
    const bool cadastroCompleto =
        idFuncionario == 0 ||
        shared::PermissoesFuncionarioModulo(idFuncionario, 14) == QLatin1String(shared::kAcessoCompleto);
    for (const QString &item : ItensCadastroCompleto())
        estado.insert(item, cadastroCompleto);
    // There is no shortcut for employee 0 on this item: the rights are looked up with the 0 as
    // well.
    estado.insert(kItemGeradorRelatorio, shared::PermissoesFuncionarioModulo(idFuncionario, 48) ==
                                             QLatin1String(shared::kAcessoCompleto));
    return estado;
}

} // namespace tavil::backoffice
