#pragma once

#include <vector>

#include <QString>

#include "shared/spc/older_service/registro_tipos.h"

// The invokable interface of the older query service, `ConsultaSpcScWSService`: its namespace, encoding,
// default SOAP action, document style and its 49 operations (name, external name, return element
// "resultado", flags, parameters), registered at start-up with the type registry's five steps.
namespace tavil::shared::spc {

inline const QString kCaminhoConsultaSpcSc = QStringLiteral("/sispc/consulta");
inline constexpr const char *kGuidConsultaSpcScWSService = "{D1F0AC94-3E05-945F-5F3D-372A5812615E}";
inline constexpr unsigned kFlagsOperacao = 0x9;       // optional, unqualified
inline constexpr unsigned kFlagsParametro = 0x8;      // unqualified
inline constexpr unsigned kFlagsParametroLista = 0xa; // unbounded, unqualified

// One row of the operation table, in the interface's order.
struct DescricaoOperacaoSpcSc
{
    const char *nome;
    const char *nomeExterno;
    const char *parametro; // null: the operation takes none
    const char *tipoParametro;
};
const std::vector<DescricaoOperacaoSpcSc> &OperacoesConsultaSpcScWSService();

struct ParametroSoap
{
    QString nome;
    QString nomeExterno;
    QString item; // "[ArrayItemName=\"...\"]" for a list parameter
    unsigned flags = 0;
};

struct OperacaoSoap
{
    QString nome;
    QString nomeExterno;
    QString retorno; // "[ReturnName=\"resultado\"]"
    unsigned flags = 0;
    std::vector<ParametroSoap> parametros; // the request parameter (if any), then "resultado"

    // The XML name of the operation's element.
    QString nomeXml() const { return nomeExterno.isEmpty() ? nome : nomeExterno; }
    // The request parameter; null when the operation takes none.
    const ParametroSoap *parametroPedido() const;
};

struct InterfaceSoap
{
    QString nome;
    QString guid;
    QString espaco;
    QString codificacao;
    QString acaoPadrao;
    bool documento = false;
    std::vector<OperacaoSoap> operacoes;

    const OperacaoSoap *operacao(const QString &nome) const;
};

class RegistroInvocaveis
{
public:
    void RegisterInterface(const QString &nome, const QString &guid, const QString &espaco,
                           const QString &codificacao);
    void RegisterDefaultSOAPAction(const QString &interface, const QString &acao);
    void RegisterInvokeOptions(const QString &interface, bool documento);
    void RegisterMethodInfo(const QString &interface, const QString &operacao, const QString &nomeExterno,
                            const QString &retorno, unsigned flags);
    void RegisterParamInfo(const QString &interface, const QString &operacao, const QString &parametro,
                           const QString &nomeExterno, const QString &item, unsigned flags);

    const InterfaceSoap *interface(const QString &nome) const;

private:
    InterfaceSoap &exige(const QString &nome);
    std::vector<InterfaceSoap> m_interfaces;
};

// The namespace of the older service for a host: the host (without a final "/") followed by
// "/sispc/consulta".
QString NamespaceConsultaSpcSc(const QString &host);

// Registers the interface and its operations into `invocaveis` (namespace `espaco`, "UTF-8", empty default
// action, document style).
void RegistraInterfaceConsultaSpcScWSService(RegistroInvocaveis &invocaveis, const QString &espaco);

// The program's registries, filled once by RegistraConsultaSpcscService.
RegistroInvocaveis &RegistroInvocaveisSoap();
RegistroTiposSoap &RegistroTiposRemotos();
// At start-up: the interface, then the five type steps, in the namespace of the [SPC] HOST_CONSULTA_SC host
// (or of `host` when given). Only the first call registers; later ones do nothing.
void RegistraConsultaSpcscService(const QString &host = QString());

} // namespace tavil::shared::spc
