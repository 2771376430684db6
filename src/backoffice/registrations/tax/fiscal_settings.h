#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "backoffice/registrations/tax/estados.h"

namespace tavil::platform::db {
class Connection;
}

// The smaller fiscal settings of the tax menus: the CFOP conversion of purchases (TB_CFOP_CONV), the
// automatic-return defaults (TB_PARAMETRO), the MVA of a product per state (TB_EST_MVA_UF) and the tax
// rules of products created by a supplier-XML import (TB_CFOP_CST). Every typed value is bound.
namespace tavil::backoffice {

// --- CFOP conversion ---------------------------------------------------------------------------------

// The items of the conversion dialog ("5102 - Venda de ..."): exits (5, 6, 7) not yet converted by another
// row (the row being changed, `idAtual`, does not count) and entries (1, 2, 3).
struct OpcoesConversaoCFOP
{
    QStringList origens;
    QStringList destinos;
};
OpcoesConversaoCFOP CarregaOpcoesConversaoCFOP(platform::db::Connection &conexao, int idAtual);

// Writes a conversion from the two chosen items (their first four characters): a new row (id 0) takes its
// key from GEN_TB_CFOP_CONV_ID; a change writes only the destination. Refuses (false, message shown) when
// either CFOP is missing.
bool GravaConversaoCFOP(platform::db::Connection &conexao, int id, const QString &origem,
                        const QString &destino);

// --- automatic returns -------------------------------------------------------------------------------

// The active return natures for a search: `venda` the sale return (entry CFOPs), else the purchase return
// (exit CFOPs); a text of exactly four digits is a CFOP, other texts match the description by `modo`
// (0 whole field, 1 starting with, 2 containing; case and accents ignored).
struct NaturezaEncontrada
{
    int id = 0;
    QString descricao;
    QString cfop;
};
QList<NaturezaEncontrada> PesquisaNaturezaDevolucao(platform::db::Connection &conexao, bool venda,
                                                    const QString &texto, int modo);

// Whether a series is an NF-e series (TB_NFVENDA_GEN_ID, model "55").
bool SerieNFeCadastrada(platform::db::Connection &conexao, const QString &serie);

// Checks and writes the defaults (only the values set). False with the message shown and `foco` "VENDA" or
// "COMPRA" when refused.
bool GravaDevolucaoAutomatica(platform::db::Connection &conexao, int idNatOperVenda,
                              const QString &serieVenda, int idNatOperCompra, QString *foco = nullptr);

// --- MVA per state -----------------------------------------------------------------------------------

struct MVAPorEstado
{
    int idIdentificador = 0;
    QString descricao; // the product's, when listed
    QHash<QString, ValorOpcional> mva;
};
// Writes the row of the identifier (empty states as 0). False with "Não foi possível gravar os dados."
// shown when the database refuses.
bool GravaMVAPorEstado(platform::db::Connection &conexao, const MVAPorEstado &mva);
// Every stored row with its product's description (empty when the product is gone).
QList<MVAPorEstado> ListaMVAPorEstado(platform::db::Connection &conexao);

// --- tax rules of imported products --------------------------------------------------------------------

struct ParametrizacaoTributos
{
    int id = 0; // 0 for a new rule
    QString cfop, cst, csosn, ncm;
    ValorOpcional taxaIcms;
    bool ignorarPrimeiroDigitoCST = false; // IGNORARPRICST "A" (else "I")
    QString cfopNfe, cstNfe, csosnNfe, taxaIcmsNfe;
    QString cfopNfce, cstNfce, csosnNfce, taxaIcmsNfce;
    QString cstCofins, cstPis;
    ValorOpcional cofins, pis;
    QString cstIpi, cenq;
    ValorOpcional mva;
};
// The stored rule (id 0 when missing).
ParametrizacaoTributos CarregaParametrizacaoTributos(platform::db::Connection &conexao, int id);
// Checks and writes a rule (a new one takes its key into regra.id); the messages of a refusal are shown.
bool GravaParametrizacaoTributos(platform::db::Connection &conexao, ParametrizacaoTributos &regra);
bool ExcluiParametrizacaoTributos(platform::db::Connection &conexao, int id);

} // namespace tavil::backoffice
