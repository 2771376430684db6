/*
 * Supplies the stateless rules that document imports apply to the open sale: padded instalment
 * numbers and bar codes, joined observations, and the choice of seller. Two functions read the
 * database through the connection they are given; the rest work from their arguments alone. The
 * seller decision and the text of its question are separate, so the decision can be taken without
 * building or showing a message.
 */
#include "pos/sale/imports/import_steps.h"

#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::pos {

QString ParametroImportacao(platform::db::Connection &conexao, const char *nome)
{
    return shared::LeParametro(conexao, QLatin1String(nome)).trimmed().toUpper();
}

QString NumeroParcelaDocumento(int numeroDocumento, int parcela)
{
    // The widths are minimums, not limits: document 12345678, instalment 3 gives "12345678-03",
    // longer than usual and not cut.
    return QStringLiteral("%1-%2")
        .arg(numeroDocumento, 7, 10, QLatin1Char('0'))
        .arg(parcela, 2, 10, QLatin1Char('0'));
}

QString AnexaObservacao(const QString &infCpl, const QString &observacao)
{
    // Only the test trims; the observation is joined with its own spaces.
    if (observacao.trimmed().isEmpty())
        return infCpl;
    if (infCpl.isEmpty())
        return observacao;
    return infCpl + QStringLiteral("; ") + observacao;
}

QString CodigoBarraImportado(const QString &codBarra, int idIdentificador)
{
    const QString base = codBarra.isEmpty() ? QString::number(idIdentificador) : codBarra;
    // Fourteen zeros in front guarantee that right(14) has enough characters even for a one-digit
    // id: 57 gives "00000000000057", while a 16-character code loses its first two.
    return (QStringLiteral("00000000000000") + base).right(14);
}

QString DocumentoAvisoTabelaPreco(int tabelaDocumento, bool linhasComTabela, const QString &palavra)
{
    if (tabelaDocumento > 0)
        return palavra;
    if (linhasComTabela)
        return QStringLiteral("Itens do ") + palavra;
    return {};
}

DecisaoVendedor DecideVendedorImportacao(int vendedorDocumento, const TEstadoVendedorImportacao &e)
{
    if (vendedorDocumento == e.vendedorVenda)
        return DecisaoVendedor::Mantem;
    bool pergunta = true;
    // With changes blocked, the first document still asks; once one is imported, a different
    // seller is taken without a question.
    if (e.bloquearAlteracao)
        pergunta = !e.temDocumentoImportado;
    // This can only withdraw the question, and needs both an import under way and the setting.
    if (pergunta && e.importando && e.manterVendedor)
        pergunta = false;
    return pergunta ? DecisaoVendedor::Pergunta : DecisaoVendedor::Assume;
}

QString PerguntaVendedorImportacao(int idVendedorVenda, const QString &nomeVendedorVenda, int idVendedorDocumento,
                                   const QString &nomeVendedorDocumento)
{
    return QStringLiteral("O documento que você está importando possui um vendedor\rdiferente do informado na "
                          "abertura do sistema/cupom.\r\rAbertura do sistema/cupom: ") +
           QString::number(idVendedorVenda) + QStringLiteral(" - ") + nomeVendedorVenda + QStringLiteral("\r") +
           QStringLiteral("Vendedor do documento: ") + QString::number(idVendedorDocumento) + QStringLiteral(" - ") +
           nomeVendedorDocumento + QStringLiteral("\r\r") +
           QStringLiteral("Deseja vincular essa venda ao vendedor do documento?");
}

bool EmitenteRamoOtica(platform::db::Connection &conexao)
{
    platform::db::Query q(conexao, QStringLiteral("select first 1 ID_RAMO from TB_EMITENTE where ID_RAMO = :RAMO"));
    q.param(QStringLiteral("RAMO")).setInteger(26);
    q.open();
    return !q.eof();
}

} // namespace tavil::pos
