/*
 * Copies the record held by one registration form into the other registration, supplier to
 * customer or customer to supplier. Both directions ask first, then look the document up on the
 * other side and ask again if it has a holder, and only then gather the values and hand them to
 * the shared writer. A declined question returns a default result: id 0 and an empty message.
 * Nothing is written before the last answer, and the source record is taken as const.
 */
#include "backoffice/registrations/suppliers/supplier_copies.h"

#include "shared/routines/registrations/registration_copy.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::MessageKind;
using platform::db::Connection;

namespace {

const QString kConfirmacao = QStringLiteral("Confirmação");
const QString kGravado = QStringLiteral("Dados gravados com sucesso.");
const QString kFalha = QStringLiteral("Não foi possível gravar os dados.");

// A document already registered on the other side (`nome` its holder): the user decides whether the copy
// goes on.
bool seguePeloDocumento(TInteracaoCliente &interacao, const QString &nome, const QString &quem)
{
    // An empty name means no holder was found, so the test stops there and no question appears.
    return nome.isEmpty() ||
           interacao.pergunta(QStringLiteral("Este CNPJ/CPF já foi cadastrado para o ") + quem +
                                  QLatin1Char(' ') + nome + QStringLiteral("\rDeseja continuar a cópia ?"),
                              kConfirmacao, false);
}

TResultadoCopia resultado(int id)
{
    // The writer's key decides the outcome: 57 gives id 57 with the success text, while 0 or a
    // negative value gives id 0 with the failure text.
    return id > 0 ? TResultadoCopia{id, kGravado, MessageKind::Information}
                  : TResultadoCopia{0, kFalha, MessageKind::Information};
}

} // namespace

TResultadoCopia CopiaFornecedorEmCliente(Connection &conexao, const TCadastroFornecedor &f,
                                         TInteracaoCliente &interacao, const TGeraCodigo &gera)
{
    if (f.inteiro(QStringLiteral("ID_CIDADE")) == 0)
        return {0, QStringLiteral("Campo Município deve ser selecionado."), MessageKind::Warning};
    if (!interacao.pergunta(QStringLiteral("Cadastrar o fornecedor: ") + f.texto(QStringLiteral("NOME")) +
                                QStringLiteral("\ncomo um cliente ?\r"),
                            kConfirmacao, false))
        return {};
    if (!seguePeloDocumento(interacao, shared::ClienteComDocumento(conexao, f.texto(QStringLiteral("CNPJ"))),
                            QStringLiteral("cliente")))
        return {};
    shared::TDadosCopiaCadastro dados;
    dados.campos = f.campos;
    dados.adicional = f.adicional;
    dados.enderecos = f.enderecos;
    return resultado(shared::GravaFornecedorComoCliente(conexao, dados, gera));
}

TResultadoCopia CopiaClienteEmFornecedor(Connection &conexao, const TCadastroCliente &c,
                                         TInteracaoCliente &interacao, const TGeraCodigo &gera)
{
    if (!interacao.pergunta(QStringLiteral("Cadastrar o cliente ") + c.texto(QStringLiteral("NOME")) +
                                QStringLiteral("\ncomo um fornecedor ?\r"),
                            kConfirmacao, false))
        return {};
    if (!seguePeloDocumento(interacao, shared::FornecedorComDocumento(conexao, c.documento),
                            QStringLiteral("fornecedor")))
        return {};
    shared::TDadosCopiaCadastro dados;
    dados.campos = c.campos;
    // The document as typed: a company's when it has 14 digits, else a person's.
    const bool empresa = shared::ApenasNumeros(c.documento).size() == 14;
    // Exactly one of the two columns gets the text, mask included: 14 digits fill CNPJ, while 11
    // digits, or an incomplete number, fill CPF. Inserting both keys replaces whatever the copied
    // columns held under them.
    dados.campos.insert(QStringLiteral("CNPJ"), empresa ? c.documento : QString());
    dados.campos.insert(QStringLiteral("CPF"), empresa ? QString() : c.documento);
    dados.adicional = c.adicional;
    dados.enderecos = c.entregas;
    // The customer keeps billing apart from the deliveries, so it joins the list here, and only
    // when its CEP has digits.
    if (!shared::ApenasNumeros(c.cobranca.cep).isEmpty())
        dados.enderecos.push_back(c.cobranca);
    return resultado(shared::GravaClienteComoFornecedor(conexao, dados, gera));
}

} // namespace tavil::backoffice
