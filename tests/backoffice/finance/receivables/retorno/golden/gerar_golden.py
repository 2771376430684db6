#!/usr/bin/env python3
# Writes the golden folders of return files: per layout and bank a folder with the file ("retorno.ret",
# Windows-1252, CR LF), the boletos the look-up knows ("boletos.txt": nosso número | "=" or "^" | document)
# and the titles expected ("esperado.txt"). The expected texts are written here by hand, field by field.
import os

DIR = os.path.dirname(os.path.abspath(__file__))


class Linha:
    def __init__(self, largura):
        self.c = [' '] * largura

    def poe(self, pos, texto):
        for i, ch in enumerate(texto):
            self.c[pos - 1 + i] = ch
        return self

    def texto(self, aparar=False):
        t = ''.join(self.c)
        return t.rstrip() if aparar else t


def valor(centavos, tamanho):
    return str(centavos).rjust(tamanho, '0')


def pasta(nome, linhas, esperado, boletos=()):
    d = os.path.join(DIR, nome)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, 'retorno.ret'), 'wb') as f:
        f.write(('\r\n'.join(linhas) + '\r\n').encode('cp1252'))
    with open(os.path.join(d, 'boletos.txt'), 'w', encoding='utf-8') as f:
        for b in boletos:
            f.write('|'.join(b) + '\n')
    with open(os.path.join(d, 'esperado.txt'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(esperado) + '\n')


# ---- CNAB 400

def h400(banco, agencia='', conta=''):
    l = Linha(400).poe(1, '02RETORNO01COBRANCA').poe(77, banco)
    if agencia:
        l.poe(27, agencia).poe(31, conta)
    return l.texto()


def d400(ocorrencia, campos, tipo='1'):
    l = Linha(400).poe(1, tipo).poe(109, ocorrencia)
    for pos, texto in campos:
        l.poe(pos, texto)
    return l.texto()


T400 = Linha(400).poe(1, '9201').texto()

pasta('cnab400_033', [
    h400('033'),
    d400('06', [(63, '1234567'), (254, valor(10050, 13))]),
    d400('17', [(38, 'DOC-77'), (254, valor(2000, 13))]),
    d400('02', [(38, 'NAO-LIDO'), (254, valor(999, 13))]),
    T400,
], ['banco=033', 'forma=Banco Santander', 'historico=Cred Cobrança SANTANDER', 'recusaEncerra=1',
    'linha 2|0012345-67||100,50|||0',
    'linha 3|DOC-77||20,00|||0'])

pasta('cnab400_104', [
    h400('104'),
    d400('21', [(117, '0000123401'), (254, valor(5000, 13))]),
    d400('22', [(63, '00000056789'), (254, valor(7525, 13))]),
    d400('06', [(117, '9999999999'), (254, valor(100, 13))]),
    T400,
], ['banco=104', 'forma=CEF', 'historico=Cred Cobrança CEF', 'recusaEncerra=0',
    'linha 2|1234-01||50,00|||0',
    'linha 3|567-89||75,25|||0'])

pasta('cnab400_341', [
    h400('341', '0123', '00456781'),
    d400('06', [(38, '000000000111'), (153, valor(10000, 13)), (267, valor(250, 13)), (241, valor(100, 13))]),
    d400('08', [(38, '000000000000'), (83, '222222222229'), (153, valor(5000, 13))]),
    d400('06', [(83, '333333333339'), (153, valor(3000, 13))]),
    d400('06', [(38, '777777777777'), (83, '888888888888'), (153, valor(1000, 13))]),
    d400('06', [(38, '000000000111'), (153, valor(4000, 13))], tipo='2'),
    T400,
], ['banco=341', 'forma=Banco Itaú', 'historico=Cred Cobrança ITAÚ', 'recusaEncerra=1', 'agencia=0123',
    'conta=00456781',
    'linha 2|ITAU-1|000000000111|101,50|||0',
    'linha 3|ITAU-2|22222222222|50,00|||0',
    'linha 4|ITAU-3|33333333333|30,00|||0',
    'linha 5|||10,00|||0'],
    [('000000000111', 'ITAU-1'), ('222222222229', 'ITAU-2'), ('333333333335', 'ITAU-3')])

pasta('cnab400_001', [
    h400('001'),
    d400('05', [(39, 'BB-0001'), (254, valor(1234, 13))]),
    d400('15', [(39, 'BB-0002'), (254, valor(4321, 13))]),
    T400,
], ['banco=001', 'forma=Banco do Brasil', 'historico=Cred Cobrança B.BRASIL', 'recusaEncerra=0',
    'linha 2|BB-0001||12,34|||0',
    'linha 3|BB-0002||43,21|||0'])

pasta('cnab400_237', [
    h400('237'),
    d400('16', [(51, 'BRA-10'), (254, valor(990, 13))]),
    T400,
], ['banco=237', 'forma=BRADESCO', 'historico=Cred Cobrança Bradesco', 'recusaEncerra=0',
    'linha 2|BRA-10||9,90|||0'])

pasta('cnab400_004', [
    h400('004'),
    d400('06', [(117, 'BNB-FILE'), (63, '00001234'), (254, valor(2500, 13))]),
    d400('05', [(117, 'BNB-KEEP'), (63, '00009999'), (254, valor(1500, 13))]),
    T400,
], ['banco=004', 'forma=Banco do Nordeste', 'historico=Cred Cobrança B.NORDESTE', 'recusaEncerra=0',
    'linha 2|BNB-BOLETO|00001234|25,00|||0',
    'linha 3|BNB-KEEP|00009999|15,00|||0'],
    [('00001234', 'BNB-BOLETO')])

pasta('cnab400_422', [
    h400('422'),
    d400('06', [(117, 'SAFRA-1'), (63, '12345678'), (254, valor(800, 13))]),
    T400,
], ['banco=422', 'forma=Banco Safra', 'historico=Cred Cobrança B.SAFRA', 'recusaEncerra=0',
    'linha 2|SAFRA-1|12345678|8,00|||0'])

pasta('cnab400_136', [
    h400('136'),
    d400('07', [(280, 'UNI-55'), (46, '00000000000012345'), (254, valor(6600, 13))]),
    T400,
], ['banco=136', 'forma=Banco Unicred', 'historico=Cred Cobrança B.UNICRED', 'recusaEncerra=0',
    'linha 2|UNI-55|00000000000012345|66,00|||0'])

# ---- CNAB 240 (the lines right-trimmed, as banks send them)


def h240(banco, nome):
    return Linha(240).poe(1, banco).poe(8, '0').poe(103, nome).poe(143, '2').texto(True)


def lote(banco, tipo):
    return Linha(240).poe(1, banco).poe(8, tipo).texto(True)


def seg(banco, segmento, ocorrencia, campos):
    l = Linha(240).poe(1, banco).poe(8, '3').poe(14, segmento).poe(16, ocorrencia)
    for pos, texto in campos:
        l.poe(pos, texto)
    return l.texto(True)


pasta('cnab240_104', [
    h240('104', 'CAIXA ECONOMICA FEDERAL'), lote('104', '1'),
    seg('104', 'T', '06', [(42, '000140000000123'), (106, 'IGNORADO')]),
    seg('104', 'U', '06', [(78, valor(10100, 15)), (93, valor(10000, 15))]),
    seg('104', 'T', '06', [(42, '000149999999999'), (106, '1234567-01')]),
    seg('104', 'U', '06', [(78, valor(5000, 15)), (93, valor(4900, 15))]),
    seg('104', 'T', '02', [(106, 'ENTRADA')]),
    seg('104', 'U', '02', [(93, valor(100, 15))]),
    lote('104', '5'), lote('104', '9'),
], ['banco=104', 'forma=CEF', 'historico=Cred Cobrança CEF', 'recusaEncerra=0', 'nome=CAIXA ECONOMICA FEDERAL',
    'linha 4|000012345-01|140000000123|100,00|||0',
    'linha 6|1234567-01|149999999999|49,00|||0'],
    [('140000000123', '12345-01')])

pasta('cnab240_756', [
    h240('756', 'SICOOB'), lote('756', '1'),
    seg('756', 'T', '06', [(40, '00001234'), (106, 'X')]),
    seg('756', 'U', '06', [(93, valor(2000, 15))]),
    lote('756', '5'), lote('756', '9'),
], ['banco=756', 'forma=SICOOB', 'historico=Cred Cobrança SICOOB', 'recusaEncerra=0', 'nome=SICOOB',
    'linha 4|12345-01|00001234|20,00|||0'],
    [('00001234', '12345-01')])

pasta('cnab240_033', [
    h240('033', 'BANCO SANTANDER'), lote('033', '1'),
    seg('033', 'T', '06', [(106, '0000000000000001234567890')]),
    seg('033', 'U', '06', [(93, valor(1500, 15))]),
    seg('033', 'T', '03', [(59, 'REJ-01')]),
    seg('033', 'U', '03', []),
    seg('033', 'T', '06', [(59, 'SEU-NUM-9'), (106, '000000000000000')]),
    seg('033', 'U', '06', [(93, valor(700, 15))]),
    seg('033', 'T', '06', [(106, '555-1')]),
    seg('033', 'U', '06', [(93, valor(300, 15))]),
    lote('033', '5'), lote('033', '9'),
], ['banco=033', 'forma=Banco Santander', 'historico=Cred Cobrança SANTANDER', 'recusaEncerra=0',
    'nome=BANCO SANTANDER',
    'linha 4|1234567890||15,00|||0',
    'linha 8|SEU-NUM-9||7,00|||0',
    'linha 10|000000555-1||3,00|||0',
    'rejeitado=Documento rejeitado: REJ-01'])

pasta('cnab240_001', [
    h240('001', 'BANCO DO BRASIL S.A.'), lote('001', '1'),
    seg('001', 'T', '06', [(106, '4321-00')]),
    seg('001', 'U', '06', [(93, valor(12000, 15)), (138, '05032025')]),
    seg('001', 'T', '06', [(106, '4322-00')]),
    seg('001', 'U', '06', [(93, valor(8000, 15)), (138, '06032025')]),
    lote('001', '5'), lote('001', '9'),
], ['banco=001', 'recusaEncerra=0', 'nome=BANCO DO BRASIL S.A.',
    'linha 4|000004321-00||120,00|05032025|05032025|1',
    'linha 6|000004322-00||80,00|06032025|06032025|1'])

pasta('cnab240_085', [
    h240('085', 'AILOS'), lote('085', '1'),
    seg('085', 'T', '06', [(38, '00000000000000999'), (106, '123 45')]),
    seg('085', 'U', '06', [(93, valor(4500, 15))]),
    lote('085', '5'), lote('085', '9'),
], ['banco=085', 'recusaEncerra=0', 'nome=AILOS',
    'linha 4|000000123-45|00000000000000999|45,00|||0'])

pasta('cnab240_748', [
    h240('748', 'SICREDI'), lote('748', '1'),
    seg('748', 'T', '06', [(38, '251000017'), (106, 'SEM-USO')]),
    seg('748', 'U', '06', [(78, valor(3300, 15)), (93, valor(3200, 15))]),
    lote('748', '5'), lote('748', '9'),
], ['banco=748', 'recusaEncerra=0', 'nome=SICREDI',
    'linha 4|SIC-77|251000017|32,00|||0'],
    [('251000017', 'SIC-77')])

pasta('cnab240_041', [
    h240('041', 'BANRISUL'), lote('041', '1'),
    seg('041', 'T', '06', [(38, '00000000000000004101'), (106, '1-01')]),
    seg('041', 'U', '06', [(93, valor(1000, 15)), (138, '10022025')]),
    seg('041', 'T', '06', [(38, '00000000000000004102'), (106, '2-01')]),
    seg('041', 'U', '06', [(93, valor(2000, 15)), (138, '11022025')]),
    lote('041', '5'), lote('041', '9'),
], ['banco=041', 'recusaEncerra=0', 'nome=BANRISUL', 'perguntaData=1',
    'linha 4|000000001-01|00000000000000004101|10,00||10022025|0',
    'linha 6|000000002-01|00000000000000004102|20,00||11022025|0'])
