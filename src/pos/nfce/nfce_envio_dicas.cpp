// The hints the NFC-e send adds to a failure text: what to check in which registration.
#include <QRegularExpression>

#include "pos/contingency/funcoes_nfce.h"
#include "pos/nfce/nfce.h"

namespace tavil::pos {

namespace {

const QStringList kCadastros = {
    QStringLiteral("- Cadastro do Cliente"), QStringLiteral("- Cadastro do Fornecedor"),
    QStringLiteral("- Cadastro do Emitente"), QStringLiteral("- Cadastro da Transportadora")};
const QString kProduto = QStringLiteral("- Cadastro do Produto");
const QString kNota = QStringLiteral("- Nota Fiscal");
const QString kIncompletos =
    QStringLiteral("Dados Incompletos ou Inválidos - Confira e cadastre de forma correta. (");
const QString kEndereco =
    QStringLiteral("Endereço Incompleto ou Inválido - Confira e cadastre de forma correta. (");

struct Dica
{
    QString fragmento;
    QString texto;
    QStringList linhas;
};

QStringList mais(QStringList a, const QStringList &b)
{
    a += b;
    return a;
}

const std::vector<Dica> &tabela()
{
    static const std::vector<Dica> t = {
        {QStringLiteral("cMun"), kEndereco + QStringLiteral("Município)"), kCadastros},
        {QStringLiteral("fone"),
         QStringLiteral(
             "Telefone Incompleto ou Inválido (máximo 14 caracteres) - Confira e cadastre de forma "
             "correta. (Telefone)"),
         mais(kCadastros, {QString()})},
        {QStringLiteral("nro"), kEndereco + QStringLiteral("Número)"), kCadastros},
        {QStringLiteral("xLgr"), kEndereco + QStringLiteral("Logradouro)"), kCadastros},
        {QStringLiteral("xBairro"), kEndereco + QStringLiteral("Bairro)"), kCadastros},
        {QStringLiteral("cUF"), kEndereco + QStringLiteral("Estado)"), kCadastros},
        {QStringLiteral("cMunFG"),
         kEndereco + QStringLiteral("Município)"),
         {QStringLiteral("- Cadastro do Emitente")}},
        {QStringLiteral("CNPJ"),
         QStringLiteral("Dados Incompletos ou Inválidos  - Confira e cadastre de forma correta. (CNPJ)"),
         mais(kCadastros, {QStringLiteral("- Certificado Digital Incorreto")})},
        {QStringLiteral("xNome"), kIncompletos + QStringLiteral("Razão Social)"), kCadastros},
        {QStringLiteral("IE"), kIncompletos + QStringLiteral("Inscrição Estadual)"), kCadastros},
        {QStringLiteral("IM"), kIncompletos + QStringLiteral("Inscrição Municipal)"), kCadastros},
        {QStringLiteral("CNAE"), kIncompletos + QStringLiteral("CNAE)"), kCadastros},
        {QStringLiteral("CPF"), kIncompletos + QStringLiteral("CPF)"), kCadastros},
        {QStringLiteral("UF"), kIncompletos + QStringLiteral("Estado)"),
         mais(kCadastros, {QStringLiteral("- UF da Placa do Veiculos do Transportador - Nota Fiscal")})},
        {QStringLiteral("cEAN"), kIncompletos + QStringLiteral("Código de Barras)"), {kProduto}},
        {QStringLiteral("xProd"), kIncompletos + QStringLiteral("Descrição do Produto)"), {kProduto}},
        {QStringLiteral("NCM"), QString(), {}},
        {QStringLiteral("cListServ"),
         kIncompletos + QStringLiteral("NBS / Código LST SPED)"),
         {QStringLiteral(
              "- Informe o código do serviço conforme lista do Anexo I da Lei Complementar Federal "
              "nº 116/03."),
          kProduto}},
        {QStringLiteral("CFOP"),
         kIncompletos + QStringLiteral("CFOP)"),
         {kProduto, QString(), QStringLiteral(" CFOPs aceitos pela NFCe: "),
          QStringLiteral("– 5.101: Venda de produção do estabelecimento"),
          QStringLiteral("– 5.102: Venda de mercadoria de terceiros"),
          QStringLiteral("– 5.103: Venda de produção do estabelecimento efetuada fora do estabelecimento"),
          QStringLiteral("- 5.104: Venda de mercadoria adquirida ou recebida de terceiros, efetuada fora do "
                         "estabelecimento"),
          QStringLiteral("– 5.115: Venda de mercadoria de terceiros, recebida anteriormente em consignação "
                         "mercantil"),
          QStringLiteral(
              "– 5.405: Venda de mercadoria de terceiros, sujeita a ST, como contribuinte substituído"),
          QStringLiteral("– 5.656: Venda de combustível ou lubrificante de terceiros, para consumidor final"),
          QStringLiteral("– 5.667: Venda de combustível ou lubrificante a consumidor ou usuário final "
                         "estabelecido em outra Unidade da Federação"),
          QStringLiteral("– 5.933: Prestação de serviço tributado pelo ISSQN (Nota Fiscal conjugada)")}},
        {QStringLiteral("uCom"), kIncompletos + QStringLiteral("Unidade de Medida)"), {kProduto}},
        {QStringLiteral("qCom"),
         kIncompletos + QStringLiteral("Quantidade Comercializada)"),
         {QStringLiteral("- Nota Fiscal - Itens da Nota Fiscal")}},
        {QStringLiteral("vBC"),
         kIncompletos + QStringLiteral("Base de Calculo Icms - CST do Produto)"),
         {kProduto}},
        {QStringLiteral("pICMS"),
         kIncompletos + QStringLiteral("Percentual de ICMS - CST do Produto)"),
         {kProduto}},
        {QStringLiteral("pMVAST"),
         kIncompletos +
             QStringLiteral("Percentual da Margem de Valor Adicionado do ICMS ST - CST do Produto)"),
         {kProduto}},
        {QStringLiteral("pRedBCST"),
         kIncompletos + QStringLiteral("Percentual da Redução de BC do ICMS ST - CST do Produto)"),
         {kProduto}},
        {QStringLiteral("modFrete"),
         kIncompletos + QStringLiteral("Modalidade de Frete - Frete por Conta)"),
         {kNota}},
        {QStringLiteral("placa"), kIncompletos + QStringLiteral("Placa do Veículo)"), {kNota}},
        {QStringLiteral("qVol"),
         QStringLiteral("Dados Incorretos lançados na nota, Quantidade de Volumes deve ser Inteira - Confira "
                        "(Quantidade)"),
         {kNota}},
    };
    return t;
}

QString dica(const QString &texto, const QStringList &linhas)
{
    QString r = QStringLiteral("[n][n]") + texto;
    for (const QString &l : linhas)
        r += QStringLiteral("[n]") + l;
    return r;
}

QString dicaNCM(const QString &mensagem, const std::function<QString(int)> &produtoDoItem)
{
    const QString passos = QStringLiteral("-  Acesse o cadastro do produto no módulo Estoque.\r"
                                          "-  Altere o NCM para um código Válido.\r"
                                          "-  Em caso de dúvida, consulte seu contador.\r");
    const qsizetype inicio = mensagem.indexOf(QLatin1String("[nItem:"));
    QString item;
    if (inicio >= 0) {
        const qsizetype fim = mensagem.indexOf(QLatin1Char(']'), inicio);
        item = mensagem.mid(inicio + 7, fim < 0 ? -1 : fim - inicio - 7);
    }
    item.remove(QRegularExpression(QStringLiteral("\\D")));
    if (!item.isEmpty()) {
        const QString produto = produtoDoItem ? produtoDoItem(item.toInt()) : QString();
        return QStringLiteral("[n]O seguinte produto está com o NCM incorreto: \r   ") + produto +
               QStringLiteral("\r\r") + passos;
    }
    return QStringLiteral("[n]") + kIncompletos + QStringLiteral("NCM)\r") + passos;
}

} // namespace

QString DicasErroNFCe(const QString &mensagem, const std::function<QString(int)> &produtoDoItem)
{
    QString r;
    if (mensagem.contains(QStringLiteral("Certificado Digital não encontrado!")))
        r +=
            QStringLiteral("[n]Verifique se o mesmo foi corretamente instalado e/ou encontra-se conectado em "
                           "seu computador");
    const QString diferenca = QStringLiteral("Duplicidade de NF-e, com diferenca na Chave de Acesso");
    if (mensagem.contains(QLatin1String("Duplicidade de NF-e")) && !mensagem.contains(diferenca))
        r += dica(QStringLiteral("Nota fiscal já consta na base de dados da SEFAZ"),
                  {QStringLiteral("- Utilize a opção para consultar o Status da NFC-e.")});
    if (mensagem.contains(diferenca))
        r += dica(QStringLiteral("Nota fiscal já consta na base de dados da SEFAZ com outra chave de acesso, "
                                 "provavelmente emitida em outro mês."),
                  {QStringLiteral("- Verifique com seu contador")});
    for (const Dica &d : tabela()) {
        if (!mensagem.contains(d.fragmento))
            continue;
        if (d.fragmento == QLatin1String("NCM"))
            r += dicaNCM(mensagem, produtoDoItem);
        else
            r += dica(d.texto, d.linhas);
    }
    return r;
}

bool StatusFinalNFCe(const QString &status)
{
    const QString s = status.trimmed();
    return TFuncoesNFCe::getStatusNFCe_Autorizada().contains(s) ||
           TFuncoesNFCe::getStatusNFCe_Cancelada().contains(s) ||
           TFuncoesNFCe::getStatusNFCe_InutilizadaDenegada().contains(s);
}

bool StatusCanceladaNFCe(const QString &status)
{
    return TFuncoesNFCe::getStatusNFCe_Cancelada().contains(status.trimmed());
}

} // namespace tavil::pos
