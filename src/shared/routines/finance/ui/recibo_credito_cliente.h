#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "platform/core/currency.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
class Query;
} // namespace tavil::platform::db

namespace tavil::shared {

// The store-credit receipt ("R E C I B O"): who left the money, the amount in figures and in words and
// where the credit came from. Two layouts on the band report engine: an A4 page holding the receipt twice
// (frxReportPrincipal) and a 91 mm roll ending with "** NÃO É DOCUMENTO FISCAL **"
// (frxReportReciboCFe), each with its emitter block from V_EMITENTE. A program keeps one instance.
class TdmRelReciboCredCli
{
public:
    TdmRelReciboCredCli();
    ~TdmRelReciboCredCli();
    TdmRelReciboCredCli(const TdmRelReciboCredCli &) = delete;
    TdmRelReciboCredCli &operator=(const TdmRelReciboCredCli &) = delete;

    platform::report::Report frxReportPrincipal;
    platform::report::Report frxReportReciboCFe;

    // Shows the prepared report: the preview with print and the exports by default; tests export it.
    std::function<void(platform::report::Report &relatorio)> Visualiza;

    // The A4 receipt, the emitter read on the main connection.
    void imprimeRecibo(bool reimpressao, bool NFCompra, platform::Currency valorcredito,
                       platform::Currency valordebito, const QString &cliente, const QString &obs);
    // The roll receipt, the emitter read on `Conexao`.
    void imprimeReciboCFE(platform::db::Connection &Conexao, bool reimpressao,
                          platform::Currency valorcredito, platform::Currency valordebito,
                          const QString &cliente, const QString &obs);

    // The refusal of a reprint ("Não é permitido a reimpressão ..."), empty when it may be printed.
    static QString RecusaReimpressao(bool reimpressao, platform::Currency valordebito, const QString &obs);

private:
    void prepara(platform::report::Report &relatorio, platform::db::Connection &conexao, bool reimpressao,
                 bool NFCompra, platform::Currency valorcredito, platform::Currency valordebito,
                 const QString &cliente, const QString &obs);

    std::unique_ptr<platform::db::Query> SQLEmitente;
};

} // namespace tavil::shared
