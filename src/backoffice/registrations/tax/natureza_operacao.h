#pragma once

#include <QString>

#include "backoffice/registrations/tax/estados.h"

namespace tavil::platform::db {
class Connection;
}

// Natures of operation (TB_NAT_OPERACAO): what an invoice takes from the kind of operation, and the stock
// setting of the nature's CFOP pair (TB_CFOP_SIS.EST_BX_AMBOS).
namespace tavil::backoffice {

struct NaturezaOperacao
{
    int idNatOpe = 0; // 0 for a new nature
    QString descricao;
    QString cfop;
    QString idCti;
    QString status = QStringLiteral("A");
    bool gerarFinanceiro = true; // GFR "F"
    QString retPisCofCsll = QStringLiteral("N");
    QString retInss = QStringLiteral("N");
    QString retIrrf = QStringLiteral("N");
    QString pisCofins = QStringLiteral("N");
    QString calculaIpi = QStringLiteral("S");
    QString gravaTotTributos = QStringLiteral("S");
    ValorOpcional baseComissao;
    int idPlanoCta = 0; // 0: none
    QString observacao;
    QString importarInfTrib = QStringLiteral("N");
    QString naoInfDataHoraNfe = QStringLiteral("N");
    QString utilizarEndEntrega = QStringLiteral("N");
    QString acresItemCompDeso = QStringLiteral("N");
    QString naoAplicaTabPreco = QStringLiteral("N");
    QString csosnPadrao;
};

// The reserved nature whose description cannot be changed nor deleted.
bool NaturezaReservada(const QString &descricao);

// The stored nature (empty option flags read "N"); nullopt when missing.
std::optional<NaturezaOperacao> CarregaNatureza(platform::db::Connection &conexao, int idNatOpe);

// The "Movimenta Estoque" box of a CFOP: ticked by the CFOP's write-off kind, enabled only when the CFOP's
// stock movement is optional (EST_BX "A").
struct MovimentaEstoque
{
    bool marcado = false;
    bool habilitado = false;
};
MovimentaEstoque CarregaMovimentaEstoque(platform::db::Connection &conexao, const QString &cfop);

// What the CFOP allows on the form (first digit d): the three NF-e options only for exits (5, 6, 7);
// the price-table option shown only for exits, forced "S" and locked for a return exit; the default CSOSN
// only for a return CFOP of an issuer in the Simples Nacional. Clears the options it disables.
struct RegrasCFOP
{
    bool opcoesNFe = false; // "Não informar data/hora saída", "Importar ...", "Utilizar Endereço ..."
    bool tabelaPrecoVisivel = true;
    bool tabelaPrecoHabilitada = false;
    bool csosnVisivel = false;
};
RegrasCFOP AplicaRegrasCFOP(NaturezaOperacao &natureza, bool devolucao, bool usarTabelaPreco, bool simples,
                            const QString &naoAplicaTabPrecoAnterior);

// The caption of the PIS/COFINS box for a CFOP.
QString LegendaPisCofins(const QString &cfop);

// Notes without their leading blank lines.
QString RemoveLinhasEmBrancoIniciais(const QString &texto);

// The CFOPs that share the stock setting of `cfop`: its in-state/interstate pair (1/2, 5/6), else itself.
QStringList ParCFOP(const QString &cfop);

// Saving the nature.
struct GravacaoNatureza
{
    bool gravado = false;
    QString foco; // the field at fault: "DESCRICAO", "CFOP", "GFR", "ID_CTI"
};

// Validates, asks the supervisor when the stock box changed, and writes the nature, the CFOP pair's stock
// setting (when the box is enabled) and its audit row in one transaction. Messages go through
// MostraMensagem ("Dados gravados com sucesso." after the commit). A new nature gets its key from
// GEN_TB_NAT_OPERACAO_ID into natureza.idNatOpe.
GravacaoNatureza GravaNatureza(platform::db::Connection &conexao, NaturezaOperacao &natureza,
                               const MovimentaEstoque &estoque, bool movimentaEstoqueAnterior,
                               bool csosnVisivel);

// Deletes a nature after the user confirms: the reserved nature and natures that sale or purchase invoices
// use are refused (with the message shown); a database refusal warns that the nature has links. True when
// deleted.
bool ExcluiNatureza(platform::db::Connection &conexao, int idNatOpe, const QString &descricao);

} // namespace tavil::backoffice
