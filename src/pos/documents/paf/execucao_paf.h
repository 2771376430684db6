#pragma once

#include "fiscal/paf/fsc_paf.h"
#include "platform/xml/certificado_a1.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavil::platform::db {
class Connection;
}

// The runs of the Menu Fiscal commands over the generator, without widgets.
namespace tavil::pos {

// "Controle dos DAV": the DAV of the period into "CFE/ControleDAV.txt" under `pastaPrograma` and its signed
// Menu Fiscal XML "CFE/ControleDAV.xml" (file number "VI"). Errors rise to the caller.
void ExecutaControleDAV(platform::db::Connection &conexao, const QDate &dtIni, const QDate &dtFim,
                        const platform::CertificadoA1 &certificado, const QString &espacoNomes,
                        const QString &pastaPrograma, const QDateTime &momento,
                        const std::function<void(const QString &)> &aguarde = {});

// What the register file run asks: the period, the stock choice (no list: every active product; a list: those
// products, none when it is empty) and
// the point of sale's quantity and price decimals (0 counts as 2).
struct TPedidoRegistroPAF
{
    QDate dtIni;
    QDate dtFim;
    std::optional<QList<int>> produtosEstoque;
    int casasQtd = 2;
    int casasValor = 2;
};

// "Registro do PAF-NFCe": the registers of the period into "CFE/RegistrosPAFNFCe.txt" under `pastaPrograma`
// and its signed Menu Fiscal XML "CFE/RegistrosPAFNFCe.xml" (file number "II"). `hoje` is the stock date.
// A failing step leaves no register file; errors rise to the caller. Returns the file's result.
fiscal::paf::TResultadoArquivoPAF ExecutaRegistrosPAF(platform::db::Connection &conexao,
                                                      const TPedidoRegistroPAF &pedido,
                                                      const platform::CertificadoA1 &certificado,
                                                      const QString &espacoNomes, const QString &pastaPrograma,
                                                      const QDateTime &momento,
                                                      const std::function<void(const QString &)> &aguarde = {});

} // namespace tavil::pos
