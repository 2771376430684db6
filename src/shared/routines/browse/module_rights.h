#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

// The modules of the back office by their fixed numbers, an employee's rights in a module (a text of
// eight flags "0"/"1", table TB_FUNC_MODULO) and the details setting of a module's browse window.
namespace tavil::shared {

// The number of a module by its name, compared exactly ("CLIENTES" 1, "CTE" 45 ...); 0 for any other.
quint8 NumeroModulo(const QString &nomeModulo);
// Every module number of the back office, ascending.
std::vector<quint8> NumerosModulos();

// Rights flags the routines act on.
inline constexpr const char *kSemAcesso = "00000000";
inline constexpr const char *kAcessoCompleto = "11100000";
inline constexpr const char *kAcessoCompletoRelatorios = "11110000";

// The employee's rights in the module, read on ConexaoPrincipal: the stored flags, "11110000" given as
// "11100000" unless `manterCompleto`; without a row "11100000" for modules 40 and 50 (their documented
// default) and "00000000" for the others; a read that fails gives "00000000".
QString PermissoesModulo(int idFuncionario, int modulo, bool manterCompleto);
QString PermissoesFuncionarioModulo(int idFuncionario, int modulo);

// True for the view-only rights ("00001000", "00011000").
bool SomenteConsulta(const QString &permissoes);

// Stores the details text of the employee's browse window of the module (TB_FUNC_MOD_PARAMETRO_SIS) on
// ConexaoPrincipal. A failure writes the audit row "Detalhes: <error>" (kind 2, the logged-in employee)
// and gives false.
bool GravaDetalhesModulo(int idFuncionario, int modulo, const QString &detalhes);

} // namespace tavil::shared
