#pragma once

#include <exception>
#include <string>

#include "shared/spc/spc_xml.h"

// The fault the older query service declares, with its text and code. An exception of its own (not the
// record `ConsultaSpcScWSFault2`, which has the same members): the proxy raises it for a SOAP fault.
namespace tavil::shared::spc {

#define TAVIL_SPC_MEMBROS_CONSULTASPCSCWSFAULT(M)                                                            \
    M(Texto, faultString, "faultString", kMembroOpcional)                                                    \
    M(Texto, faultCode, "faultCode", kMembroOpcional)

class ConsultaSpcScWSFault : public std::exception
{
public:
    ConsultaSpcScWSFault() = default;
    ConsultaSpcScWSFault(const QString &texto, const QString &codigo) : faultString(texto), faultCode(codigo)
    {
    }

    TAVIL_SPC_MEMBROS_CONSULTASPCSCWSFAULT(TAVIL_SPC_CAMPO)
    template <class F> void paraCadaMembro(F &&f) { TAVIL_SPC_MEMBROS_CONSULTASPCSCWSFAULT(TAVIL_SPC_VISITA) }
    template <class F> void paraCadaMembro(F &&f) const
    {
        TAVIL_SPC_MEMBROS_CONSULTASPCSCWSFAULT(TAVIL_SPC_VISITA)
    }
    static constexpr const char *tipoXml = "ConsultaSpcScWSFault";
    static const std::vector<MembroSpc<ConsultaSpcScWSFault>> &membros();
    bool operator==(const ConsultaSpcScWSFault &o) const
    {
        return faultString == o.faultString && faultCode == o.faultCode;
    }

    // "O SPC recusou a consulta: <text> (<code>)".
    QString mensagem() const;
    const char *what() const noexcept override;

private:
    mutable std::string m_what;
};

} // namespace tavil::shared::spc
