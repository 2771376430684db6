#pragma once

#include <QByteArray>

// Canned answers of the credit bureau's consultation service, as its documents are laid out.
namespace tavil::test::spc {

inline QByteArray EnvelopeResposta(const QByteArray &corpo)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>"
           "<ns2:resultado xmlns:ns2=\"http://webservice.consulta.spcjava.spcbrasil.org/\">"
           "<protocolo numero=\"20240001\" digito=\"7\"/><operador codigo=\"12\" nome=\"OPERADOR\"/>" +
           corpo + "</ns2:resultado></S:Body></S:Envelope>";
}

inline const QByteArray kConsumidorPessoa =
    "<consumidor><consumidor-pessoa-fisica nome=\"MARIA DA SILVA\" data-nascimento=\"1980-03-15T00:00:00\" "
    "numero-rg=\"12345678\" sexo=\"F\" nome-comercial=\"MARIA MODAS\"><cpf numero=\"11144477735\"/>"
    "<situacao-cpf descricao-situacao=\"REGULAR\"/></consumidor-pessoa-fisica></consumidor>"
    "<ultimo-telefone-informado><detalhe-ultimo-telefone-informado>"
    "<telefone numero-ddd=\"11\" numero=\"33334444\"/></detalhe-ultimo-telefone-informado>"
    "</ultimo-telefone-informado><ultimo-endereco-informado><detalhe-ultimo-endereco-informado>"
    "<endereco logradouro=\"RUA DAS FLORES\" bairro=\"CENTRO\" numero=\"12A\" cep=\"01001000\">"
    "<cidade nome=\"SAO PAULO\" sigla-uf=\"SP\"/></endereco></detalhe-ultimo-endereco-informado>"
    "</ultimo-endereco-informado>";

inline QByteArray Protestos(int resumo, int detalhes)
{
    QByteArray g =
        "<protesto><resumo quantidade-total=\"" + QByteArray::number(resumo) + "\" valor-total=\"1\"/>";
    for (int i = 1; i <= detalhes; ++i)
        g += "<detalhe-protesto valor=\"1234.5\" data-protesto=\"2023-05-1" + QByteArray::number(i) +
             "T00:00:00\"><cartorio nome=\"" + QByteArray::number(i) +
             " TABELIAO\"><cidade nome=\"SAO PAULO\"><estado sigla-uf=\"SP\"/></cidade></cartorio>"
             "</detalhe-protesto>";
    return g + "</protesto>";
}

inline const QByteArray kGrupos =
    "<cheque-lojista><resumo quantidade-total=\"1\"/><detalhe-cheque-lojista data-inclusao=\"2023-01-02\" "
    "nome-entidade=\"CDL SP\" nome-associado=\"LOJA X\"><cheque-inicial valor=\"150.00\" "
    "data-emissao=\"2022-12-30\"/><alinea descricao=\"SEM "
    "FUNDOS\"/></detalhe-cheque-lojista></cheque-lojista>"
    "<spc><resumo quantidade-total=\"1\"/><detalhe-spc nome-associado=\"BANCO Y\" "
    "data-inclusao=\"2022-06-01\" "
    "data-vencimento=\"2022-05-01\" nome-entidade=\"SPC BRASIL\" valor=\"500.00\" "
    "comprador-fiador-avalista=\"COMPRADOR\" contrato=\"C123\"><telefone-associado numero-ddd=\"11\" "
    "numero=\"40004000\"/></detalhe-spc></spc>"
    "<ccf><resumo quantidade-total=\"1\"/><detalhe-ccf quantidade=\"3\" data-ultimo-cheque=\"2021-07-07\">"
    "<motivo descricao=\"SEM FUNDOS\" codigo=\"12\"/><dados-bancarios numero-agencia=\"0001\"><banco "
    "codigo=\"001\" "
    "nome=\"BANCO DO BRASIL\"/></dados-bancarios></detalhe-ccf></ccf>"
    "<acao><resumo quantidade-total=\"1\"/><detalhe-acao valor-acao=\"10000\" data-acao=\"2020-02-02\">"
    "<tipo-acao descricao=\"EXECUCAO\"/><vara nome=\"2 VARA CIVEL\"><comarca nome=\"CAMPINAS\"><estado "
    "sigla-uf=\"SP\"/></comarca></vara></detalhe-acao></acao>"
    "<participacao-empresa><resumo quantidade-total=\"2\"/><detalhe-participacao-empresa nome=\"EMPRESA A\" "
    "documento=\"11222333000181\" tipo-relacionamento=\"SOCIO\" data-entrada=\"2015-01-01\" "
    "participacao=\"50\"/>"
    "<detalhe-participacao-empresa nome=\"EMPRESA B\" documento=\"11444777000161\" "
    "tipo-relacionamento=\"ADMINISTRADOR\" data-entrada=\"2018-01-01\" "
    "participacao=\"0\"/></participacao-empresa>"
    "<spc-score-3-meses tipo-cliente-score=\"B\" score=\"750\" probabilidade=\"12.345\" "
    "mesagem-interpretativa-score=\"Risco baixo\" horizonte=\"3\"/>"
    "<spc-score-12-meses score=\"640\" probabilidade=\"20.5\" mesagem-interpretativa-score=\"Risco medio\" "
    "horizonte=\"12\" tipo-cliente-score=\"C\"/>";

// A person with every group and both scores (3 protests).
inline QByteArray RespostaCompleta()
{
    return EnvelopeResposta(kConsumidorPessoa + Protestos(3, 3) + kGrupos);
}

inline const QByteArray kFaultSenha =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><S:Envelope "
    "xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\">"
    "<S:Body><S:Fault><faultcode>S:Server</faultcode><faultstring>Operador ou senha inválidos</faultstring>"
    "</S:Fault></S:Body></S:Envelope>";

} // namespace tavil::test::spc
