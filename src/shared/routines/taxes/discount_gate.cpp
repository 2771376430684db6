/*
 * Decides whether a sale discount needs the supervisor's password and whether the logged-in
 * employee is a supervisor. The discount gate turns the amount into a percentage of the total and
 * weighs it against two settings on the main connection, prompting only above the ceiling; the
 * role check is a separate query.
 */
#include "shared/routines/taxes/discount_gate.h"

#include "platform/core/format.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/tax_prompts.h"

namespace tavil::shared {

using platform::Currency;

bool AutorizaDescontoGerente(Currency desconto, Currency total)
{
    if (desconto <= Currency())
        return true;
    // A discount of 15 on 200 gives 7.5. A total that is not positive gives 0, which passes below
    // without a prompt.
    const Currency percentual =
        total > Currency() ? desconto.multiplied(Currency(100)).divided(total) : Currency();
    if (LeParametro(*ConexaoPrincipal, QStringLiteral("SENHA_GERENTE_NFV")) != QLatin1String("S"))
        return true;
    // A missing or unreadable ceiling becomes 0, so with the gate on any positive percentage asks.
    const Currency teto = platform::StrToCurrDef(
        LeParametro(*ConexaoPrincipal, QStringLiteral("SENHA_GERENTE_NFV_TETO")).trimmed(), Currency());
    if (percentual <= Currency())
        return true;
    if (teto >= Currency() && percentual > teto)
        return SolicitaSenhaSupervisorTributos();
    return true;
}

bool UsuarioEhSupervisor()
{
    auto query = NovaQuery();
    return AbreConsulta(*query,
                        QStringLiteral(
                            "select TFU.*, TPF.ID_PAPEL from TB_FUNCIONARIO TFU left join TB_FUNC_PAPEL TPF "
                            "on TPF.ID_FUNCIONARIO = TFU.ID_FUNCIONARIO and TPF.ID_PAPEL = 5 "
                            "where TFU.STATUS = 'A' and TPF.ID_PAPEL = 5 and TFU.ID_FUNCIONARIO = :ID "
                            "order by TFU.NOME"),
                        true,
                        [](platform::db::Query &q) {
                            // The join keeps only role 5, so one returned row is the answer; a
                            // failed query counts as not a supervisor.
                            q.param(QStringLiteral("ID")).setInteger(CodigoFuncionarioLogado);
                        }) &&
           !query->eof();
}

} // namespace tavil::shared
