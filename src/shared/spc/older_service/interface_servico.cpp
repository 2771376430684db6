/*
 * Builds the in-memory description of the service's SOAP operations and answers lookups on it.
 * Registration narrows step by step: an interface must exist before its options or operations are
 * added, and an operation before its parameters, because each later step finds its parent by name
 * and throws std::logic_error when it is not there. RegistraConsultaSpcscService drives the whole
 * sequence and passes one namespace to both the interface and the type steps. Lookups return
 * pointers into the vectors, which hold only until more is registered.
 */
#include "shared/spc/older_service/interface_servico.h"

#include <mutex>
#include <stdexcept>

#include "shared/spc/consulta_spc.h"

namespace tavil::shared::spc {

// Takes the first parameter not named "resultado", so the place of the result in the list does not
// matter. With only "resultado" registered, the loop falls through to null.
const ParametroSoap *OperacaoSoap::parametroPedido() const
{
    for (const ParametroSoap &p : parametros)
        if (p.nome != QLatin1String("resultado"))
            return &p;
    return nullptr;
}

const OperacaoSoap *InterfaceSoap::operacao(const QString &nomeOperacao) const
{
    for (const OperacaoSoap &o : operacoes)
        if (o.nome == nomeOperacao)
            return &o;
    return nullptr;
}

void RegistroInvocaveis::RegisterInterface(const QString &nome, const QString &guid, const QString &espaco,
                                           const QString &codificacao)
{
    InterfaceSoap i;
    i.nome = nome;
    i.guid = guid;
    i.espaco = espaco;
    i.codificacao = codificacao;
    m_interfaces.push_back(std::move(i));
}

// An unknown name throws instead of creating an entry, and among duplicate names the first one
// registered is used. The reference points into m_interfaces and may dangle once RegisterInterface
// grows the vector.
InterfaceSoap &RegistroInvocaveis::exige(const QString &nome)
{
    for (InterfaceSoap &i : m_interfaces)
        if (i.nome == nome)
            return i;
    throw std::logic_error("interface not registered: " + nome.toStdString());
}

void RegistroInvocaveis::RegisterDefaultSOAPAction(const QString &interface, const QString &acao)
{
    exige(interface).acaoPadrao = acao;
}

void RegistroInvocaveis::RegisterInvokeOptions(const QString &interface, bool documento)
{
    exige(interface).documento = documento;
}

void RegistroInvocaveis::RegisterMethodInfo(const QString &interface, const QString &operacao,
                                            const QString &nomeExterno, const QString &retorno,
                                            unsigned flags)
{
    exige(interface).operacoes.push_back({operacao, nomeExterno, retorno, flags, {}});
}

void RegistroInvocaveis::RegisterParamInfo(const QString &interface, const QString &operacao,
                                           const QString &parametro, const QString &nomeExterno,
                                           const QString &item, unsigned flags)
{
    InterfaceSoap &i = exige(interface);
    for (OperacaoSoap &o : i.operacoes)
        if (o.nome == operacao) {
            o.parametros.push_back({parametro, nomeExterno, item, flags});
            return;
        }
    throw std::logic_error("operation not registered: " + operacao.toStdString());
}

const InterfaceSoap *RegistroInvocaveis::interface(const QString &nome) const
{
    for (const InterfaceSoap &i : m_interfaces)
        if (i.nome == nome)
            return &i;
    return nullptr;
}

QString NamespaceConsultaSpcSc(const QString &host)
{
    // Blanks go first so that a slash before them is seen: "host/ " becomes "host/", then "host",
    // and the result is "host/sispc/consulta".
    QString h = host.trimmed();
    while (h.endsWith(QLatin1Char('/')))
        h.chop(1);
    return h + kCaminhoConsultaSpcSc;
}

void RegistraInterfaceConsultaSpcScWSService(RegistroInvocaveis &r, const QString &espaco)
{
    const QString nome = QStringLiteral("ConsultaSpcScWSService");
    r.RegisterInterface(nome, QString::fromLatin1(kGuidConsultaSpcScWSService), espaco,
                        QStringLiteral("UTF-8"));
    r.RegisterDefaultSOAPAction(nome, QString());
    r.RegisterInvokeOptions(nome, true);
    for (const DescricaoOperacaoSpcSc &o : OperacoesConsultaSpcScWSService()) {
        const QString op = QString::fromLatin1(o.nome);
        const QString externo = QString::fromLatin1(o.nomeExterno);
        // An external name equal to the operation's own name is stored as empty, and nomeXml()
        // then falls back to nome.
        r.RegisterMethodInfo(nome, op, externo == op ? QString() : externo,
                             QStringLiteral("[ReturnName=\"resultado\"]"), kFlagsOperacao);
        if (o.parametro) {
            const QString parametro = QString::fromLatin1(o.parametro);
            // Only confirmacoesVenda is a list: it gets "[ArrayItemName="confirmacoesVenda"]" and
            // flags 0xa instead of 0x8.
            const bool lista = parametro == QLatin1String("confirmacoesVenda");
            r.RegisterParamInfo(nome, op, parametro, QString(),
                                lista ? QStringLiteral("[ArrayItemName=\"%1\"]").arg(parametro) : QString(),
                                lista ? kFlagsParametroLista : kFlagsParametro);
        }
        // Added for each operation, after the request parameter; an operation without one ends up
        // with this single entry.
        r.RegisterParamInfo(nome, op, QStringLiteral("resultado"), QString(), QString(), kFlagsParametro);
    }
}

RegistroInvocaveis &RegistroInvocaveisSoap()
{
    static RegistroInvocaveis registro;
    return registro;
}

RegistroTiposSoap &RegistroTiposRemotos()
{
    static RegistroTiposSoap registro;
    return registro;
}

void RegistraConsultaSpcscService(const QString &host)
{
    static std::once_flag uma;
    // std::call_once makes concurrent callers wait until the registries are filled, and a host
    // given in a later call has no effect.
    std::call_once(uma, [&] {
        const QString espaco =
            NamespaceConsultaSpcSc(host.isEmpty() ? LeConfiguracaoSPC().hostConsultaSc : host);
        RegistraInterfaceConsultaSpcScWSService(RegistroInvocaveisSoap(), espaco);
        RegistroTiposSoap &tipos = RegistroTiposRemotos();
        RegistraTiposSoapSpc1(tipos, espaco);
        RegistraTiposSoapSpc2(tipos, espaco);
        RegistraTiposSoapSpc3(tipos, espaco);
        RegistraTiposSoapSpc4(tipos, espaco);
        RegistraTiposSoapSpc5(tipos, espaco);
    });
}

} // namespace tavil::shared::spc
