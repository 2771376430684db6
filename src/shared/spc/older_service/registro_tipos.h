#pragma once

#include <exception>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <QString>

#include "shared/spc/spc_membros.h"

// The type registry of the older query service: every list type, class and member name, in the order
// registered, each with its name, its XML name and namespace and, for a class, its member table as data.
// The five steps RegistraTiposSoapSpc1 to RegistraTiposSoapSpc5 fill it at start-up.
namespace tavil::shared::spc {

inline const QString kNamespaceEsquemaXml = QStringLiteral("http://www.w3.org/2001/XMLSchema");

struct InfoMembroSoap
{
    QString nome;
    QString nomeXml;
    TipoMembro tipo;
    unsigned flags;
};

enum class GeneroRegistroSoap { Classe, Lista, NomeMembro };

struct RegistroSoap
{
    GeneroRegistroSoap genero;
    QString passo; // the registration step that made it
    QString nome;
    QString nomeExterno; // empty: known by its own name; for a member name: "[ExtName=\"local\"]"
    QString espaco;
    std::type_index tipo;                // the C++ type (an element class shares its complex type's)
    std::type_index tipoItem;            // a list's item type (void for others)
    bool falha = false;                  // the service's fault exception
    std::vector<InfoMembroSoap> membros; // a class's members in declaration order
    QString membro;                      // a member name registration: the member's own name

    // The name the XML knows: the external name when there is one.
    QString nomeXml() const { return nomeExterno.isEmpty() ? nome : nomeExterno; }
};

template <class T> std::vector<InfoMembroSoap> InfoMembros()
{
    std::vector<InfoMembroSoap> info;
    for (const auto &m : T::membros())
        info.push_back({QString::fromLatin1(m.nome), QString::fromLatin1(m.nomeXml), m.tipo, m.flags});
    return info;
}

class RegistroTiposSoap
{
public:
    void IniciaPasso(const QString &passo) { m_passo = passo; }

    template <class T>
    void RegisterXSClass(const QString &espaco, const QString &nome, const QString &nomeExterno = QString())
    {
        m_registros.push_back({GeneroRegistroSoap::Classe,
                               m_passo,
                               nome,
                               nomeExterno,
                               espaco,
                               typeid(T),
                               typeid(void),
                               std::is_base_of_v<std::exception, T>,
                               InfoMembros<T>(),
                               {}});
    }
    template <class L> void RegisterXSInfo(const QString &espaco, const QString &nome)
    {
        m_registros.push_back({GeneroRegistroSoap::Lista,
                               m_passo,
                               nome,
                               {},
                               espaco,
                               typeid(L),
                               typeid(typename L::value_type),
                               false,
                               {},
                               {}});
    }
    template <class T> void RegisterExternalPropName(const QString &membro, const QString &nomeExterno)
    {
        const RegistroSoap *dono = procuraTipo(typeid(T));
        m_registros.push_back({GeneroRegistroSoap::NomeMembro,
                               m_passo,
                               dono ? dono->nome : QString(),
                               nomeExterno,
                               dono ? dono->espaco : QString(),
                               typeid(T),
                               typeid(void),
                               false,
                               {},
                               membro});
    }

    const std::vector<RegistroSoap> &registros() const { return m_registros; }
    // The class or list registered under `nome`; null when none.
    const RegistroSoap *procura(const QString &nome) const;
    // The first class registered for the C++ type (its complex type); null when none.
    const RegistroSoap *procuraTipo(std::type_index tipo) const;

private:
    QString m_passo;
    std::vector<RegistroSoap> m_registros;
};

void RegistraTiposSoapSpc1(RegistroTiposSoap &registro, const QString &espaco);
void RegistraTiposSoapSpc2(RegistroTiposSoap &registro, const QString &espaco);
void RegistraTiposSoapSpc3(RegistroTiposSoap &registro, const QString &espaco);
void RegistraTiposSoapSpc4(RegistroTiposSoap &registro, const QString &espaco);
void RegistraTiposSoapSpc5(RegistroTiposSoap &registro, const QString &espaco);

} // namespace tavil::shared::spc
