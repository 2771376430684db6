#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"

namespace tavil::platform::db {
class Connection;
}

// The readings and checks the row builder makes for one product: its columns beyond the look-up's view,
// the stock situation and its text, the tax and tax-burden rates, the chosen serials' ids. Every value is
// bound.
namespace tavil::pos {

using platform::Currency;

struct TDetalheProduto
{
    Currency qtdReserv;
    bool vendaFracionada = true; // the unit's VENDA_FRACIONADA not "N"
    QString idCtiCfe, csosn, cf, iat, ippt, cfop, cstPis, cstCofins, controlaLocais;
    Currency prcAtacado, qtdAtacado; // the product's wholesale price and quantity
    int tpPrcAtacado = 0;
    bool gradeSerie = false;
    bool controlaLoteVenda = false;
    QString baixaLotePdv; // "M": the cashier picks the lots
    bool temLotes = false;
};
TDetalheProduto LeDetalheProduto(platform::db::Connection &conexao, int idIdentificador);

// The stock check's quantities.
struct TSituacaoEstoque
{
    Currency atual, naVenda, reservada, contingencia, quantidade;
    int nivelReserva = 0;
    Currency reservaContada() const { return nivelReserva >= 1 ? reservada : Currency(); }
    Currency necessario() const { return naVenda + reservaContada() + quantidade + contingencia; }
    bool falta() const { return atual < necessario(); }
    // Short even without the reserve.
    bool faltaSemReserva() const { return atual < naVenda + quantidade + contingencia; }
};

struct TDesmontagem
{
    bool temComposicao = false;
    Currency quantidade;
};
TDesmontagem QtdDesmontar(platform::db::Connection &conexao, int idIdentificador);
Currency QtdeContingencia(platform::db::Connection &conexao, int idIdentificador);

// "\r\rCódigo do produto: ..." with the available, reserved, contingency and dismantling lines.
QString TextoEstoque(const QString &codigo, const QString &descricao, const TSituacaoEstoque &s,
                     const TDesmontagem &desmontar);

struct TAliquotasItem
{
    Currency icms;
    bool temIss = false;
    Currency iss, baseIss;
    Currency totTrib, fed, est, mun;
};
TAliquotasItem LeAliquotasItem(platform::db::Connection &conexao, int idIdentificador, const QString &idCti,
                               bool servico);

// The ids of the product's serials whose numbers were chosen.
QList<int> IdsSeriais(platform::db::Connection &conexao, int idIdentificador, const QStringList &numeros);

// A field of the current row, trimmed text or money; empty / 0 when the field, the row or the value is
// missing.
QString CampoTexto(const platform::dataset::ClientDataSet &ds, const char *campo);
Currency CampoValor(const platform::dataset::ClientDataSet &ds, const char *campo);

} // namespace tavil::pos
